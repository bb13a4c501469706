/*  The plug-in's VST 2.4 entry. JUCE's wrapper does the work; this layer stands between
    it and the host so the host sees the plug-in's published characteristics where JUCE 7
    and the FST headers publish something else, and so opcodes travel with their real
    VST 2.4 numbers in both directions.
*/

#include "VstNumbers.h"
#include "X11Atoms.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// JUCE's entry and its call of the plug-in factory, renamed in JUCE's VST2 client source
// alone (QuellarnPlatform.cmake), so that both pass through here.
extern "C" AEffect* juceVSTPluginMain (audioMasterCallback);
juce::AudioProcessor* JUCE_CALLTYPE quellarnCreateVstProcessor();

namespace
{
    // The host sees major * 100 + minor * 10 + release, not JUCE's hex version code.
    constexpr int publishedVersion = ((JucePlugin_VersionCode >> 16) & 0xff) * 100
                                   + ((JucePlugin_VersionCode >> 8) & 0xff) * 10
                                   + (JucePlugin_VersionCode & 0xff);

    // Byte limits of what the host receives, without the terminating zero.
    constexpr size_t maxParameterNameBytes = 15;
    constexpr size_t maxParameterTextBytes = 23;
    constexpr size_t maxProductBytes = 63;
    constexpr size_t maxPinLabelBytes = 62;
    constexpr size_t maxPinShortLabelBytes = 6;

    struct CanDoAnswer
    {
        const char* name;
        int answer;
    };

    constexpr CanDoAnswer canDoAnswers[] {
        { "receiveVstEvents", 1 },
        { "receiveVstMidiEvent", 1 },
        { "receiveVstMidiEvents", 1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "bypass", 1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "openCloseAnyThread", -1 }
    };

    // The only channel configurations accepted, as inputs and outputs.
    constexpr int acceptedConfigurations[][2] { { 1, 1 }, { 2, 2 } };

    // JUCE writes through the pointer of these without looking at it first.
    constexpr int opcodesNeedingPointer[] { effEditGetRect, effEditOpen, effGetChunk,
                                            effProcessEvents, effGetSpeakerArrangement };

    //==============================================================================
    /** What this layer keeps for one plug-in instance. */
    struct Instance
    {
        std::atomic<AEffect*> effect { nullptr };
        std::atomic<bool> inUse { false };
        Instance* next = nullptr;

        audioMasterCallback host = nullptr;
        AEffectDispatcherProc juceDispatcher = nullptr;
        juce::AudioProcessor* processor = nullptr;

        bool hasArrangement = false;
        int inputArrangement = 0, outputArrangement = 0;

        void clear() noexcept
        {
            host = nullptr;
            juceDispatcher = nullptr;
            processor = nullptr;
            hasArrangement = false;
            inputArrangement = outputArrangement = 0;
        }
    };

    /*  Finds an instance by the effect pointer that both the host and JUCE pass, without a
        lock, since JUCE calls the host from the audio thread. Entries are reused, never
        freed while the library is loaded, so a reader never walks into freed memory.
    */
    class InstanceRegistry
    {
    public:
        constexpr InstanceRegistry() = default;

        ~InstanceRegistry()
        {
            for (auto* entry = head.load(); entry != nullptr;)
                delete std::exchange (entry, entry->next);
        }

        Instance* claim() noexcept
        {
            for (auto* entry = head.load (std::memory_order_acquire); entry != nullptr; entry = entry->next)
            {
                auto expected = false;

                if (entry->inUse.compare_exchange_strong (expected, true))
                {
                    entry->clear();
                    return entry;
                }
            }

            auto* entry = new (std::nothrow) Instance();

            if (entry == nullptr)
                return nullptr;

            entry->inUse = true;
            entry->next = head.load();

            while (! head.compare_exchange_weak (entry->next, entry, std::memory_order_acq_rel))
            {}

            return entry;
        }

        void publish (Instance& instance, AEffect* effect) noexcept
        {
            instance.effect.store (effect, std::memory_order_release);
        }

        void release (Instance& instance) noexcept
        {
            instance.effect.store (nullptr, std::memory_order_release);
            instance.inUse.store (false, std::memory_order_release);
        }

        Instance* find (const AEffect* effect) const noexcept
        {
            if (effect != nullptr)
                for (auto* entry = head.load (std::memory_order_acquire); entry != nullptr; entry = entry->next)
                    if (entry->effect.load (std::memory_order_acquire) == effect)
                        return entry;

            return nullptr;
        }

    private:
        std::atomic<Instance*> head { nullptr };
    };

    InstanceRegistry instances;

    // Before JUCE's effect exists, its calls to the host find their instance by thread.
    thread_local Instance* instanceBeingCreated = nullptr;

    //==============================================================================
    VstIntPtr writeText (void* destination, const juce::String& text, size_t maxBytes)
    {
        if (destination != nullptr)
            text.copyToUTF8 (static_cast<char*> (destination), maxBytes + 1);

        return 0;
    }

    VstIntPtr writeParameterString (const Instance& instance, int index, void* destination, bool wantsName)
    {
        auto* processor = instance.processor;

        if (processor == nullptr || ! juce::isPositiveAndBelow (index, processor->getNumParameters()))
            return writeText (destination, {}, 0);

        return wantsName ? writeText (destination, processor->getParameterName (index), maxParameterNameBytes)
                         : writeText (destination, processor->getParameterText (index), maxParameterTextBytes);
    }

    /** Lets JUCE write a product string into a buffer of its own, then hands on what fits. */
    VstIntPtr writeProductString (const Instance& instance, AEffect* effect, int opcode, void* destination)
    {
        if (destination == nullptr)
            return 0;

        char juceText[256] = {};
        const auto result = instance.juceDispatcher (effect, opcode, 0, 0, juceText, 0.0f);
        juceText[sizeof (juceText) - 1] = 0;
        writeText (destination, juce::String::fromUTF8 (juceText), maxProductBytes);
        return result;
    }

    VstIntPtr canDo (const void* text)
    {
        if (text != nullptr)
            for (const auto& entry : canDoAnswers)
                if (std::strcmp (static_cast<const char*> (text), entry.name) == 0)
                    return entry.answer;

        return 0;
    }

    VstIntPtr writePinProperties (const Instance& instance, const AEffect& effect, bool isInput, int index, void* destination)
    {
        auto* processor = instance.processor;
        const auto numPins = isInput ? effect.numInputs : effect.numOutputs;

        if (destination == nullptr || processor == nullptr || ! juce::isPositiveAndBelow (index, numPins))
            return 0;

        auto& pin = *static_cast<VstPinProperties*> (destination);
        std::memset (&pin, 0, sizeof (pin));

        const auto name = isInput ? processor->getInputChannelName (index)
                                  : processor->getOutputChannelName (index);
        name.copyToUTF8 (pin.label, maxPinLabelBytes + 1);
        name.copyToUTF8 (pin.shortLabel, maxPinShortLabelBytes + 1);

        if (instance.hasArrangement)
        {
            pin.flags = VstNumbers::pinUseSpeaker;
            pin.arrangementType = isInput ? instance.inputArrangement : instance.outputArrangement;
        }
        else
        {
            const auto isStereoPair = isInput ? processor->isInputChannelStereoPair (index)
                                              : processor->isOutputChannelStereoPair (index);
            pin.flags = VstNumbers::pinIsActive | (isStereoPair ? VstNumbers::pinIsStereo : 0);
        }

        return 1;
    }

    bool isAcceptedConfiguration (int numInputs, int numOutputs) noexcept
    {
        for (const auto& configuration : acceptedConfigurations)
            if (configuration[0] == numInputs && configuration[1] == numOutputs)
                return true;

        return false;
    }

    /** Accepts by channel counts alone and gives JUCE the plain mono or stereo layout. */
    VstIntPtr setSpeakerArrangement (Instance& instance, AEffect* effect, VstIntPtr value, void* ptr)
    {
        const auto* input = reinterpret_cast<const VstSpeakerArrangement*> (value);
        const auto* output = static_cast<const VstSpeakerArrangement*> (ptr);

        if (input == nullptr || output == nullptr || ! isAcceptedConfiguration (input->numChannels, output->numChannels))
            return 0;

        auto plainLayout = [] (int numChannels)
        {
            VstSpeakerArrangement arrangement {};
            arrangement.type = numChannels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
            arrangement.numChannels = numChannels;
            return arrangement;
        };

        auto juceInput = plainLayout (input->numChannels);
        auto juceOutput = plainLayout (output->numChannels);

        if (instance.juceDispatcher (effect, effSetSpeakerArrangement, 0,
                                     reinterpret_cast<VstIntPtr> (&juceInput), &juceOutput, 0.0f) == 0)
            return 0;

        instance.hasArrangement = true;
        instance.inputArrangement = input->type;
        instance.outputArrangement = output->type;
        return 1;
    }

    bool needsPointer (int opcode) noexcept
    {
        for (auto candidate : opcodesNeedingPointer)
            if (candidate == opcode)
                return true;

        return false;
    }

    //==============================================================================
    VstIntPtr dispatchFromHost (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        auto* instance = instances.find (effect);

        if (instance == nullptr)
            return 0;

        switch (opcode)
        {
            case effClose:
            {
                // JUCE deletes its wrapper, and with it the effect, here.
                const auto result = instance->juceDispatcher (effect, opcode, index, value, ptr, opt);
                instances.release (*instance);
                return result;
            }

            // No programs, and the unit is part of each value text.
            case effGetProgramName:
            case effGetParamLabel:          return writeText (ptr, {}, 0);
            case effGetParamName:           return writeParameterString (*instance, index, ptr, true);
            case effGetParamDisplay:        return writeParameterString (*instance, index, ptr, false);
            case effGetEffectName:
            case effGetProductString:
            case effGetVendorString:        return writeProductString (*instance, effect, opcode, ptr);
            case effGetVendorVersion:       return publishedVersion;
            case effCanDo:                  return canDo (ptr);
            case effGetInputProperties:     return writePinProperties (*instance, *effect, true, index, ptr);
            case effGetOutputProperties:    return writePinProperties (*instance, *effect, false, index, ptr);
            case effSetSpeakerArrangement:  return setSpeakerArrangement (*instance, effect, value, ptr);
            default:                        break;
        }

        // JUCE says yes to 64-bit processing even when it then processes nothing in it.
        if (opcode == effSetProcessPrecision && value == kVstProcessPrecision64)
            return 0;

        if (needsPointer (opcode) && (ptr == nullptr || (opcode == effGetSpeakerArrangement && value == 0)))
            return 0;

        const auto juceOpcode = VstNumbers::toJuceOpcode (opcode);

        if (juceOpcode == VstNumbers::noOpcode)
            return 0;

        return instance->juceDispatcher (effect, juceOpcode, index, value, ptr, opt);
    }

    /** JUCE's host callback: finds the instance's own host and speaks its numbers. */
    VstIntPtr callHost (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        auto* instance = instances.find (effect);

        if (instance == nullptr)
            instance = instanceBeingCreated;

        const auto hostOpcode = VstNumbers::toHostOpcode (opcode);

        if (instance == nullptr || instance->host == nullptr || hostOpcode == VstNumbers::noOpcode)
            return 0;

        return instance->host (effect, hostOpcode, index, value, ptr, opt);
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE quellarnCreateVstProcessor()
{
    auto* processor = createPluginFilter();

    if (instanceBeingCreated != nullptr)
        instanceBeingCreated->processor = processor;

    return processor;
}

#if JUCE_WINDOWS
 #define QUELLARN_VST_ENTRY extern "C" __declspec (dllexport)
#else
 #define QUELLARN_VST_ENTRY extern "C" __attribute__ ((visibility ("default")))
#endif

QUELLARN_VST_ENTRY AEffect* VSTPluginMain (audioMasterCallback host);

QUELLARN_VST_ENTRY AEffect* VSTPluginMain (audioMasterCallback host)
{
    if (host == nullptr)
        return nullptr;

    auto* instance = instances.claim();

    if (instance == nullptr)
        return nullptr;

    instance->host = host;

    // Before JUCE's entry: it opens its X connection and looks the atoms up there.
    createWindowManagerAtoms();

    auto* outerInstance = std::exchange (instanceBeingCreated, instance);
    auto* effect = juceVSTPluginMain (&callHost);
    instanceBeingCreated = outerInstance;

    if (effect == nullptr)
    {
        instances.release (*instance);
        return nullptr;
    }

    instance->juceDispatcher = effect->dispatcher;
    effect->dispatcher = &dispatchFromHost;
    effect->numPrograms = 0;
    effect->version = publishedVersion;
    instances.publish (*instance, effect);
    return effect;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
