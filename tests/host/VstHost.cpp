/*
 * Opens a plug-in library, creates its effect and turns method calls into calls through the
 * effect's function pointers. Calls back from the plug-in arrive at a static function, which finds
 * the owning VstHost and passes them to answer, where they are recorded and replied to. The tables
 * used for that search are shared by all hosts and guarded by registryLock, which is not held
 * while plug-in code runs. Construction goes from library to entry, slot, effect and effOpen;
 * methods that reach the plug-in need a non-null effect.
 */
#include "VstHost.h"

#include <array>
#include <map>
#include <mutex>

#if defined (_WIN32)
 #define WIN32_LEAN_AND_MEAN
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
    // The only platform-specific part of the host: opening the plug-in file.
   #if defined (_WIN32)
    void* openLibrary (const std::string& path)     { return reinterpret_cast<void*> (LoadLibraryA (path.c_str())); }
    void* findEntry (void* library)                  { return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), "VSTPluginMain")); }
    void closeLibrary (void* library)                { FreeLibrary (static_cast<HMODULE> (library)); }
   #else
    // RTLD_NOW resolves the library's functions at load time, so a missing one fails here and not
    // in the middle of a test. RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded
    // later.
    void* openLibrary (const std::string& path)     { return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL); }
    void* findEntry (void* library)                  { return dlsym (library, "VSTPluginMain"); }
    void closeLibrary (void* library)                { dlclose (library); }
   #endif

    // Routes a callback to its host: by effect once known, by thread while it is created.
    std::mutex registryLock;
    std::map<AEffect*, VstHost*> hostsByEffect;
    // One per thread, so hosts being created on different threads do not take each other's early
    // callbacks.
    thread_local VstHost* hostBeingCreated = nullptr;

    // The fallback also serves a non-null effect that is not registered yet, as when the plug-in
    // passes its new pointer before the entry has returned. Outside creation it is null, and the
    // callback then answers 0.
    VstHost* findHost (AEffect* effect)
    {
        if (effect != nullptr)
        {
            std::lock_guard<std::mutex> lock (registryLock);
            auto found = hostsByEffect.find (effect);

            if (found != hostsByEffect.end())
                return found->second;
        }

        return hostBeingCreated;
    }

    // Hosts alive at the same time each own one slot and with it one callback function,
    // as real hosts that tell their instances apart by the callback they gave them.
    constexpr int numCallbackSlots = 8;
    // A null element marks a free slot.
    std::array<VstHost*, numCallbackSlots> hostsBySlot {};

    using Entry = AEffect* (*) (audioMasterCallback);
}

// Each slotIndex yields a separate function, so the function called identifies the host without
// looking at effect. A wrong effect pointer therefore still reaches this slot's host and is
// recorded there.
template <int slotIndex>
intptr_t VstHost::slotCallback (AEffect* effect, int opcode, int index, intptr_t value, void* ptr, float opt)
{
    VstHost* host = nullptr;

    {
        std::lock_guard<std::mutex> lock (registryLock);
        host = hostsBySlot[slotIndex];
    }

    return host != nullptr ? host->answer (effect, opcode, index, value, ptr, opt) : 0;
}

VstHost::VstHost (const std::string& pluginPath, intptr_t version)
    : hostVersion (version)
{
    library = openLibrary (pluginPath);

    // An early return leaves plugin null, which effect() reports. A library that opened but has no
    // entry stays open until the destructor closes it.
    if (library == nullptr)
        return;

    auto entry = reinterpret_cast<Entry> (findEntry (library));

    if (entry == nullptr)
        return;

    using Callback = intptr_t (*) (AEffect*, int, int, intptr_t, void*, float);
    static constexpr std::array<Callback, numCallbackSlots> slotCallbacks {
        &slotCallback<0>, &slotCallback<1>, &slotCallback<2>, &slotCallback<3>,
        &slotCallback<4>, &slotCallback<5>, &slotCallback<6>, &slotCallback<7>
    };

    // A ninth host alive at once finds no free slot and keeps this shared callback, which finds
    // its host by effect or by thread.
    Callback ownCallback = &VstHost::callback;

    {
        // Search and claim happen under one lock, so two threads cannot take the same slot. The
        // loop stops once callbackSlot is set: with slots 0 and 1 taken, this host gets 2.
        std::lock_guard<std::mutex> lock (registryLock);

        for (int i = 0; i < numCallbackSlots && callbackSlot < 0; ++i)
        {
            if (hostsBySlot[static_cast<size_t> (i)] == nullptr)
            {
                callbackSlot = i;
                hostsBySlot[static_cast<size_t> (i)] = this;
                ownCallback = slotCallbacks[static_cast<size_t> (i)];
            }
        }
    }

    // The plug-in can call back from inside its entry, before its effect is in the map. The shared
    // callback needs this pointer for that time only.
    hostBeingCreated = this;
    plugin = entry (reinterpret_cast<audioMasterCallback> (ownCallback));
    hostBeingCreated = nullptr;

    // Registration comes before effOpen so that callbacks made while opening find their host. The
    // lock ends with this block because findHost takes the same non-recursive mutex and would
    // deadlock if it were still held.
    if (plugin != nullptr)
    {
        std::lock_guard<std::mutex> lock (registryLock);
        hostsByEffect[plugin] = this;
    }

    if (plugin != nullptr)
        dispatch (effOpen);
}

VstHost::~VstHost()
{
    if (plugin != nullptr)
    {
        // Closing comes before the lock and before both tables are cleared, since the plug-in may
        // still call back here. The library goes last because it holds the code being run.
        dispatch (effClose);

        std::lock_guard<std::mutex> lock (registryLock);
        hostsByEffect.erase (plugin);
    }

    if (callbackSlot >= 0)
    {
        std::lock_guard<std::mutex> lock (registryLock);
        hostsBySlot[static_cast<size_t> (callbackSlot)] = nullptr;
    }

    if (library != nullptr)
        closeLibrary (library);
}

intptr_t VstHost::dispatch (int opcode, int index, intptr_t value, void* ptr, float opt)
{
    return plugin->dispatcher (plugin, opcode, index, value, ptr, opt);
}

std::string VstHost::getString (int opcode, int index, size_t bufferSize)
{
    // The plug-in is not told the buffer's size; 64 spare bytes follow bufferSize. The zero fill
    // ends the string even if the plug-in writes no terminator.
    std::vector<char> buffer (bufferSize + 64, 0);
    dispatch (opcode, index, 0, buffer.data());
    return std::string (buffer.data());
}

void VstHost::setParameter (int index, float value)   { plugin->setParameter (plugin, index, value); }
float VstHost::getParameter (int index)               { return plugin->getParameter (plugin, index); }

void VstHost::resume (double sampleRate, int blockSize)
{
    // Rate and block size are set before effMainsChanged switches processing on. The rate is also
    // stored in timeInfo, so that callbacks report the same value.
    timeInfo.sampleRate = sampleRate;
    dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
}

void VstHost::suspend()
{
    dispatch (effMainsChanged, 0, 0);
}

void VstHost::process (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs)
{
    std::vector<float*> in, out;

    for (auto& channel : inputs)
        in.push_back (channel.data());

    for (auto& channel : outputs)
        out.push_back (channel.data());

    // The first input sets the length, or the first output when there are no inputs; with neither
    // it is 0. The other channels must be at least as long, and the channel counts must match the
    // effect's, as they are not passed on.
    const auto numSamples = inputs.empty() ? (outputs.empty() ? 0 : outputs[0].size()) : inputs[0].size();
    plugin->processReplacing (plugin, in.data(), out.data(), static_cast<int> (numSamples));
}

namespace
{
    // VstSpeakerArrangement with room for its speakers.
    struct SpeakerArrangement
    {
        int type;
        int numChannels;
        VstSpeakerProperties speakers[8];
    };
}

intptr_t VstHost::setSpeakerArrangement (int inputType, int numInputs, int outputType, int numOutputs)
{
    // Both records are zeroed, so the speaker entries stay blank, and there is room for 8 per
    // side. The input travels as an integer in value and the output in ptr.
    SpeakerArrangement input {}, output {};
    input.type = inputType;
    input.numChannels = numInputs;
    output.type = outputType;
    output.numChannels = numOutputs;
    return dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t> (&input), &output);
}

std::pair<int, int> VstHost::speakerChannelCounts()
{
    VstSpeakerArrangement* input = nullptr;
    VstSpeakerArrangement* output = nullptr;

    if (dispatch (effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t> (&input), &output) == 0
         || input == nullptr || output == nullptr)
        return { -1, -1 };

    return { input->numChannels, output->numChannels };
}

intptr_t VstHost::pinProperties (bool isInput, int index, VstPinProperties& properties)
{
    properties = {};
    return dispatch (isInput ? effGetInputProperties : effGetOutputProperties, index, 0, &properties);
}

std::vector<unsigned char> VstHost::getChunk (bool programOnly)
{
    void* data = nullptr;
    // The answer is the size, while data is set to memory that the plug-in provides. The bytes are
    // copied so that the result does not depend on how long that memory lasts.
    const auto size = dispatch (effGetChunk, programOnly ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const unsigned char*> (data);
    return std::vector<unsigned char> (bytes, bytes + size);
}

intptr_t VstHost::setChunk (const std::vector<unsigned char>& chunk, bool programOnly)
{
    // Hosts hand over their own copy; the plug-in must not keep the pointer.
    auto copy = chunk;
    return dispatch (effSetChunk, programOnly ? 1 : 0, static_cast<intptr_t> (copy.size()), copy.data());
}

void VstHost::sendMidi (const std::vector<std::pair<int, std::vector<unsigned char>>>& messages)
{
    // Sized once up front, because the list stores pointers to these elements and growth would
    // move them.
    std::vector<VstMidiEvent> events (messages.size());
    std::vector<char> storage (sizeof (VstEvents) + messages.size() * sizeof (VstEvent*));
    auto* list = reinterpret_cast<VstEvents*> (storage.data());
    list->numEvents = static_cast<int> (messages.size());

    for (size_t i = 0; i < messages.size(); ++i)
    {
        auto& event = events[i];
        event = {};
        event.type = kVstMidiType;
        event.byteSize = sizeof (VstMidiEvent);
        event.deltaFrames = messages[i].first;

        // Shorter messages leave the remaining bytes zero, and bytes after the third are dropped:
        // { 0xc0, 5 } is sent as 0xc0, 5, 0.
        for (size_t b = 0; b < messages[i].second.size() && b < 3; ++b)
            event.midiData[b] = messages[i].second[b];

        list->events[i] = reinterpret_cast<VstEvent*> (&event);
    }

    dispatch (effProcessEvents, 0, 0, list);
}

std::vector<VstHost::HostCall> VstHost::callsWith (int opcode) const
{
    std::vector<HostCall> found;

    for (const auto& call : calls)
        if (call.opcode == opcode)
            found.push_back (call);

    return found;
}

intptr_t VstHost::callback (AEffect* effect, int opcode, int index, intptr_t value, void* ptr, float opt)
{
    auto* host = findHost (effect);
    return host != nullptr ? host->answer (effect, opcode, index, value, ptr, opt) : 0;
}

intptr_t VstHost::answer (AEffect* effect, int opcode, int index, intptr_t value, void*, float opt)
{
    // Recorded before the switch, so opcodes that merely get 0 also appear in calls.
    calls.push_back ({ opcode, index, value, opt, effect });

    switch (opcode)
    {
        case audioMasterVersion:        return hostVersion;
        // The plug-in receives a pointer to the member itself, so a test's change to timeInfo
        // shows at the next query.
        case audioMasterGetTime:        return timeInfoEnabled ? reinterpret_cast<intptr_t> (&timeInfo) : 0;
        case audioMasterGetSampleRate:  return static_cast<intptr_t> (timeInfo.sampleRate);
        default:                        return 0;
    }
}
