#pragma once

#include <pluginterfaces/fst/aeffectx.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/** A small VST 2.4 host for tests: loads a plug-in file as a host does, answers its
    callbacks (version, time info) and records what it is told (automation, gestures).
    It uses nothing of JUCE, so it sees only what a real host sees. Each host hands the
    plug-in a callback function of its own, so a call that reaches the wrong host shows. */
class VstHost
{
public:
    struct HostCall
    {
        int opcode;
        int index;
        intptr_t value;
        float opt;
        AEffect* effect = nullptr;      // the effect pointer the plug-in passed
    };

    /** Loads the plug-in; the entry sees a host whose audioMasterVersion answers version. */
    explicit VstHost (const std::string& pluginPath, intptr_t version = 2400);
    ~VstHost();

    VstHost (const VstHost&) = delete;
    VstHost& operator= (const VstHost&) = delete;

    /** The effect, or nullptr when the file did not load or the entry refused. */
    AEffect* effect() const noexcept   { return plugin; }

    intptr_t dispatch (int opcode, int index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    /** A string opcode's answer, read from a zeroed buffer of bufferSize bytes. */
    std::string getString (int opcode, int index = 0, size_t bufferSize = 256);

    void setParameter (int index, float value);
    float getParameter (int index);
    std::string parameterName (int index)   { return getString (effGetParamName, index); }
    std::string parameterText (int index)   { return getString (effGetParamDisplay, index); }

    /** Switches the plug-in on at a rate and block size, as hosts do before playing. */
    void resume (double sampleRate, int blockSize);
    void suspend();

    /** Runs processReplacing over separate input and output channel buffers. */
    void process (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);

    /** effSetSpeakerArrangement with arrangements of these types and channel counts. */
    intptr_t setSpeakerArrangement (int inputType, int numInputs, int outputType, int numOutputs);

    /** effGetSpeakerArrangement: the channel counts of input and output, or -1 each when refused. */
    std::pair<int, int> speakerChannelCounts();

    /** effGetInputProperties or effGetOutputProperties into a zeroed record; the answer. */
    intptr_t pinProperties (bool isInput, int index, VstPinProperties& properties);

    /** The plug-in's state chunk (effGetChunk): the bank's, or with programOnly the
        current program's; empty when the plug-in gives none. */
    std::vector<unsigned char> getChunk (bool programOnly = false);

    /** Hands the plug-in a state chunk (effSetChunk) and returns its answer. */
    intptr_t setChunk (const std::vector<unsigned char>& chunk, bool programOnly = false);

    /** Sends MIDI messages (up to 3 bytes each) at sample offsets, as effProcessEvents. */
    void sendMidi (const std::vector<std::pair<int, std::vector<unsigned char>>>& messages);

    /** What audioMasterGetTime answers; nullptr answers when timeInfoEnabled is false. */
    VstTimeInfo timeInfo {};
    bool timeInfoEnabled = true;

    std::vector<HostCall> calls;

    /** The calls received with one opcode. */
    std::vector<HostCall> callsWith (int opcode) const;

    static intptr_t callback (AEffect*, int opcode, int index, intptr_t value, void* ptr, float opt);

private:
    intptr_t answer (AEffect*, int opcode, int index, intptr_t value, void* ptr, float opt);

    template <int slotIndex>
    static intptr_t slotCallback (AEffect*, int opcode, int index, intptr_t value, void* ptr, float opt);

    int callbackSlot = -1;

    intptr_t hostVersion;
    void* library = nullptr;
    AEffect* plugin = nullptr;
};
