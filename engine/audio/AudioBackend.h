#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioSource;
struct AudioClip;

// What a sound output is told. The desktop window plugs in a real mixer; the
// headless one stands in everywhere else.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Played(const AudioSource& source) = 0;
    virtual void Stopped(const AudioSource& source) = 0;
    virtual void Paused(const AudioSource& source) = 0;
    virtual void Resumed(const AudioSource& source) = 0;
    // Every frame while the source plays: its volume, pan or loop may change.
    virtual void Changed(const AudioSource&) {}
    // The application went to the background (true) or came back: a real
    // output holds every channel meanwhile.
    virtual void SetOutputPaused(bool paused) = 0;
    // A clip from a sound file's bytes (WAV, OGG), decoded for this output;
    // nullptr when the bytes are no sound it can play.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<uint8_t>& bytes) = 0;

    // The running engine's output (its settings), else the headless one
    // tests reach through SetCurrent.
    static AudioBackend& Current();
    // The headless stand-in used without an engine output; nullptr: a fresh one.
    static void SetCurrent(std::shared_ptr<AudioBackend> backend);
};

// Plays nothing; keeps a record of every start and stop so that tests can
// hear what the game played.
class HeadlessAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, Pause, Resume };
    struct Record {
        Kind kind;
        std::string clip;    // empty when the source had no clip
        std::string object;  // the source's scene object
        std::string group;   // mixer group path, empty without one
        float volume;        // the source's volume times its group's
        bool loop;
        int64_t frame;
    };

    void Played(const AudioSource& source) override { Add(Kind::Play, source); }
    void Stopped(const AudioSource& source) override { Add(Kind::Stop, source); }
    void Paused(const AudioSource& source) override { Add(Kind::Pause, source); }
    void Resumed(const AudioSource& source) override { Add(Kind::Resume, source); }
    void SetOutputPaused(bool paused) override { _outputPaused = paused; }
    bool OutputPaused() const { return _outputPaused; }
    // Decodes nothing: a WAV file's length from its header, else 0.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::vector<uint8_t>& bytes) override;

    const std::vector<Record>& Records() const { return _records; }
    // The clips started, in order.
    std::vector<std::string> PlayedClips() const;
    void Clear() { _records.clear(); }

    // The current output when it is headless, else nullptr.
    static HeadlessAudioBackend* Current();

private:
    void Add(Kind kind, const AudioSource& source);
    std::vector<Record> _records;
    bool _outputPaused = false;
};

}  // namespace engine::audio
