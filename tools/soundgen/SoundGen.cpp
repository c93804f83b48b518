// hm_soundgen: makes the built-in bundles' sounds from a recipe list, so the
// sounds are the project's own: tones, chimes, noises and little tunes.
//   hm_soundgen <recipes> <bundle-sources-root>
// Every recipe line "<bundle> <asset> <kind> <arguments...>" writes
// <root>/<bundle>/<asset>.wav; a line starting with '#' is a comment. Kinds:
//   chime <seconds> <note>...       the notes one after another, each ringing out
//   noise <seconds> <smoothing 0..1> <pulses a second>   a sizzle, a pour, bubbling
//   music <beats a minute> <chord>...  one bar a chord: an arpeggio over its root
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

namespace fs = std::filesystem;
constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Names go into paths: letters, digits and '_' only.
bool SafeName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "C5", "F#4", "Bb3": the frequency in Hz, or a negative value when unreadable.
double NoteFrequency(const std::string& note) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1;
    int semitone = steps[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') ++semitone, ++at;
    else if (note[at] == 'b') --semitone, ++at;
    if (at >= note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return -1;
    const int octave = note[at] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A ringing tone: a sine with a soft octave above, fading out.
void AddBell(std::vector<double>& out, size_t start, double frequency, double seconds, double level) {
    const size_t count = static_cast<size_t>(seconds * Rate);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double attack = std::min(1.0, t / 0.005);
        const double decay = std::exp(-4.0 * t / seconds);
        const double wave = std::sin(2 * Pi * frequency * t) + 0.3 * std::sin(4 * Pi * frequency * t);
        out[start + i] += level * attack * decay * wave;
    }
}

bool Chime(std::istringstream& args, std::vector<double>& out) {
    double seconds = 0;
    args >> seconds;
    std::vector<double> notes;
    for (std::string note; args >> note;) {
        const double f = NoteFrequency(note);
        if (f <= 0) return false;
        notes.push_back(f);
    }
    if (seconds <= 0 || seconds > 10 || notes.empty()) return false;
    out.assign(static_cast<size_t>(seconds * Rate), 0);
    const double step = seconds / static_cast<double>(notes.size());
    for (size_t n = 0; n < notes.size(); ++n)
        AddBell(out, static_cast<size_t>(n * step * Rate), notes[n], seconds - n * step, 0.5);
    return true;
}

bool Noise(std::istringstream& args, std::vector<double>& out, uint32_t seed) {
    double seconds = 0, smoothing = 0, pulses = 0;
    args >> seconds >> smoothing >> pulses;
    if (seconds <= 0 || seconds > 10 || smoothing < 0 || smoothing >= 1 || pulses < 0) return false;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> white(-1, 1);
    out.assign(static_cast<size_t>(seconds * Rate), 0);
    double filtered = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        filtered = smoothing * filtered + (1 - smoothing) * white(random);
        const double pulse = pulses > 0 ? 0.6 + 0.4 * std::sin(2 * Pi * pulses * t) : 1;
        const double edge = std::min({1.0, t / 0.05, (seconds - t) / 0.1});
        out[i] = 0.5 * filtered * pulse * edge;
    }
    return true;
}

// "C", "Am", "F#", "Bbm": the chord's three notes above its root in octave 4.
bool Chord(const std::string& name, double (&notes)[3]) {
    std::string root = name;
    const bool minor = root.size() > 1 && root.back() == 'm';
    if (minor) root.pop_back();
    const double base = NoteFrequency(root + "4");
    if (base <= 0) return false;
    const int third = minor ? 3 : 4;
    notes[0] = base;
    notes[1] = base * std::pow(2.0, third / 12.0);
    notes[2] = base * std::pow(2.0, 7 / 12.0);
    return true;
}

bool Music(std::istringstream& args, std::vector<double>& out) {
    double bpm = 0;
    args >> bpm;
    std::vector<std::string> chords;
    for (std::string chord; args >> chord;) chords.push_back(chord);
    if (bpm < 40 || bpm > 240 || chords.empty() || chords.size() > 32) return false;
    const double beat = 60.0 / bpm;
    out.assign(static_cast<size_t>(chords.size() * 4 * beat * Rate), 0);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        double notes[3];
        if (!Chord(chords[bar], notes)) return false;
        const double barStart = bar * 4 * beat;
        AddBell(out, static_cast<size_t>(barStart * Rate), notes[0] / 4, 4 * beat, 0.35);  // the bass
        static const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};           // eighth notes
        for (int e = 0; e < 8; ++e)
            AddBell(out, static_cast<size_t>((barStart + e * beat / 2) * Rate), notes[pattern[e]] * 2, beat, 0.18);
    }
    return true;
}

std::vector<int16_t> ToSamples(const std::vector<double>& sound) {
    double peak = 0;
    for (double v : sound) peak = std::max(peak, std::fabs(v));
    const double gain = peak > 0.9 ? 0.9 / peak : 1;
    std::vector<int16_t> samples(sound.size());
    for (size_t i = 0; i < sound.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(sound[i] * gain * 32767));
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_soundgen <recipes> <bundle-sources-root>\n");
        return 2;
    }
    std::ifstream recipes(argv[1]);
    if (!recipes) {
        std::fprintf(stderr, "hm_soundgen: can't read %s\n", argv[1]);
        return 1;
    }
    const fs::path root = argv[2];
    int lineNumber = 0;
    for (std::string line; std::getline(recipes, line);) {
        ++lineNumber;
        if (const auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] == '#') continue;
        std::istringstream args(line);
        std::string bundle, asset, kind;
        if (!(args >> bundle)) continue;
        args >> asset >> kind;
        std::vector<double> sound;
        const bool made = SafeName(bundle) && SafeName(asset) &&
                          (kind == "chime"   ? Chime(args, sound)
                           : kind == "noise" ? Noise(args, sound, static_cast<uint32_t>(lineNumber))
                           : kind == "music" ? Music(args, sound)
                                             : false);
        if (!made) {
            std::fprintf(stderr, "hm_soundgen: %s:%d: unreadable recipe\n", argv[1], lineNumber);
            return 1;
        }
        const fs::path file = root / bundle / (asset + ".wav");
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        const auto wav = engine::audio::EncodeWav(ToSamples(sound), Rate);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) {
            std::fprintf(stderr, "hm_soundgen: can't write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
