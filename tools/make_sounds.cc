// Makes the game's sounds: short effects synthesised from tones, sweeps and noise, written as
// 8-bit mono WAV files at 22050 Hz. The output is the same on every run, so the committed files
// in lib/xtra/sound can be checked against it.
//   make_sounds DIR   writes every sound into DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each sound is a vector of doubles built in memory: the generators make tones, filtered noise and
// plucked strings, and mix lays them over one another at time offsets. A table pairs a file name
// with a function that builds its samples. The main loop calls each function in table order,
// passes the result to wav, which scales it and adds the header, and writes the bytes out. Levels
// may pass 1 while mixing, since scaling comes last.
constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using samples = std::vector<double>;  // -1 to 1

// A fixed noise source: the same sounds on every machine.
struct noise {
    // Recipes pass their own seeds, so adding or reordering sounds leaves the noise in the others
    // unchanged.
    uint32_t state = 12345;
    double next() {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on; a signed type would
        // overflow.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to -1 up to just below 1. Seed 1 gives state
        // 1015568748, shifted to 3967065, so about -0.527.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// The count is cut to whole samples: 0.25 s is 5512.5, so 5512.
samples silence(double seconds) { return samples(static_cast<size_t>(seconds * RATE), 0.0); }

// Rises in a straight line to 1 over `attack` seconds, then falls exponentially, with `decay` as
// the rate per second: at 30, a tenth of a second after the attack leaves e^-3, about 0.05. An
// attack of 0 never reaches the division.
double envelope(double t, double length, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) * decay) * (t < length ? 1.0 : 0.0);
}

// A tone whose frequency glides from f1 to f2; shape 0 sine, 1 square, 2 triangle, 3 sawtooth.
samples tone(double seconds, double f1, double f2, int shape, double attack, double decay) {
    samples s = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double f = f1 + (f2 - f1) * t / seconds;
        // Phase is summed sample by sample because the frequency moves; sin(2 * PI * f * t) with a
        // changing f would glide too far, ending at f1 + 2 * (f2 - f1).
        phase += f / RATE;
        double p = phase - std::floor(phase);
        double v = shape == 0   ? std::sin(2 * PI * p)
                   : shape == 1 ? (p < 0.5 ? 1.0 : -1.0)
                   : shape == 2 ? 4 * std::fabs(p - 0.5) - 1
                                : 2 * p - 1;
        s[i] = v * envelope(t, seconds, attack, decay);
    }
    return s;
}

// Noise through a one-pole low-pass filter; `smooth` near 1 keeps only the low rumble.
samples rumble(double seconds, double smooth, double attack, double decay, uint32_t seed) {
    samples s = silence(seconds);
    noise n{seed};
    double y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        y = smooth * y + (1 - smooth) * n.next();
        // Heavier smoothing also makes the noise quieter; dividing by the root brings the level
        // back to a similar size. `smooth` must stay below 1.
        s[i] = y * envelope(t, seconds, attack, decay) / std::sqrt(1 - smooth);
    }
    return s;
}

// A plucked string: a delay line of noise, averaged as it goes round.
samples pluck(double seconds, double frequency, uint32_t seed) {
    samples s = silence(seconds);
    noise n{seed};
    // The line holds one period, 112 samples at 196 Hz, so its length sets the pitch. `frequency`
    // must not exceed RATE, or the line is empty and the modulo below divides by zero.
    std::vector<double> line(static_cast<size_t>(RATE / frequency));
    for (double &v : line) v = n.next();
    for (size_t i = 0; i < s.size(); ++i) {
        size_t k = i % line.size();
        double v = line[k];
        // The two halves add up to 0.996, so the string loses a little each round, and averaging
        // neighbours dulls the high partials first. No envelope is applied.
        line[k] = 0.498 * (v + line[(k + 1) % line.size()]);
        s[i] = v;
    }
    return s;
}

// Adds `add` into `into` from `at` seconds on, lengthening it with silence where needed: 9922
// samples added at 0.04 s start at 882 and need 10804. `at` must not be negative, and the two must
// be different vectors.
samples &mix(samples &into, const samples &add, double at, double gain) {
    size_t start = static_cast<size_t>(at * RATE);
    if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0);
    for (size_t i = 0; i < add.size(); ++i) into[start + i] += gain * add[i];
    return into;
}

// Notes overlap when `length` exceeds `step`: four at 0.09 s apart, each 0.25 s long, last 0.52 s
// in all. A shorter length leaves gaps.
samples notes(const std::vector<double> &frequencies, double step, double length, int shape, double decay) {
    samples s;
    for (size_t i = 0; i < frequencies.size(); ++i)
        mix(s, tone(length, frequencies[i], frequencies[i], shape, 0.005, decay), step * i, 0.5);
    return s;
}

struct sound_recipe {
    const char *file;
    std::function<samples()> make;
};

// Built on the first call and kept; the sounds themselves are made only when `make` is called.
const std::vector<sound_recipe> &recipes() {
    static const std::vector<sound_recipe> all = {
        {"hit.wav", [] {
             samples s = tone(0.14, 150, 60, 0, 0.002, 30);
             // mix returns a reference to the local `s`, but the lambda's deduced return type is a
             // plain value, so the samples are copied out. Declaring a reference return type would
             // leave it dangling.
             return mix(s, rumble(0.08, 0.6, 0.001, 60, 1), 0, 0.6);
         }},
        {"miss.wav", [] { return rumble(0.22, 0.85, 0.08, 20, 2); }},
        {"kill.wav", [] { return tone(0.32, 420, 90, 1, 0.005, 8); }},
        {"level.wav", [] { return notes({523, 659, 784, 1047}, 0.09, 0.25, 2, 10); }},
        {"death.wav", [] { return notes({392, 311, 262, 196}, 0.25, 0.6, 2, 4); }},
        {"study.wav", [] {
             samples s = tone(0.45, 880, 880, 0, 0.005, 9);
             return mix(s, tone(0.45, 1320, 1320, 0, 0.005, 12), 0.04, 0.5);
         }},
        {"teleport.wav", [] {
             samples s = tone(0.4, 300, 1500, 0, 0.02, 3);
             return mix(s, tone(0.4, 310, 1520, 2, 0.02, 3), 0, 0.4);
         }},
        {"shoot.wav", [] { return pluck(0.25, 196, 3); }},
        {"quaff.wav", [] {
             samples s;
             // Each gulp starts 0.065 s after the last and runs 0.06 s, so a short gap parts them,
             // and each sweeps higher than the one before.
             for (int i = 0; i < 5; ++i) mix(s, tone(0.06, 300 + 90 * i, 700 + 120 * i, 0, 0.004, 40), 0.065 * i, 0.6);
             return s;
         }},
        {"eat.wav", [] {
             samples s;
             for (int i = 0; i < 3; ++i) mix(s, rumble(0.07, 0.3, 0.002, 50, 10 + i), 0.1 * i, 0.7);
             return s;
         }},
        {"dig.wav", [] {
             samples s = rumble(0.18, 0.7, 0.002, 25, 4);
             return mix(s, tone(0.12, 2400, 2300, 0, 0.001, 35), 0.01, 0.4);
         }},
        {"opendoor.wav", [] {
             samples s = tone(0.35, 110, 150, 3, 0.03, 6);
             // The second sawtooth lies 7 to 10 Hz above the first, so the two beat against each
             // other.
             return mix(s, tone(0.35, 117, 160, 3, 0.03, 6), 0, 0.5);
         }},
        {"shutdoor.wav", [] {
             samples s = tone(0.2, 90, 60, 0, 0.002, 20);
             return mix(s, rumble(0.1, 0.8, 0.001, 40, 5), 0, 0.5);
         }},
        {"store_enter.wav", [] {
             samples s = tone(0.6, 1568, 1568, 0, 0.002, 6);
             mix(s, tone(0.6, 2093 * 1.19, 2093 * 1.19, 0, 0.002, 9), 0, 0.4);
             return mix(s, tone(0.6, 3136 * 1.05, 3136 * 1.05, 0, 0.002, 14), 0, 0.25);
         }},
        {"money.wav", [] {
             samples s = tone(0.2, 2637, 2637, 0, 0.001, 22);
             return mix(s, tone(0.2, 3520, 3520, 0, 0.001, 26), 0.07, 0.7);
         }},
        {"hungry.wav", [] {
             samples s = rumble(0.5, 0.97, 0.1, 4, 6);
             return mix(s, tone(0.5, 70, 55, 0, 0.1, 4), 0, 0.6);
         }},
        {"warning.wav", [] { return notes({880, 660, 880, 660}, 0.1, 0.09, 1, 5); }},
        {"stairs_down.wav", [] { return notes({330, 294, 262, 233}, 0.08, 0.07, 2, 30); }},
        {"stairs_up.wav", [] { return notes({233, 262, 294, 330}, 0.08, 0.07, 2, 30); }},
        {"bell.wav", [] { return tone(0.1, 220, 220, 1, 0.002, 25); }},
    };
    return all;
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::string &out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string &out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Scaled so the loudest sample is at 80% and written as unsigned 8-bit samples.
std::string wav(const samples &s) {
    // The tiny floor keeps an all-zero sound from dividing by zero; it comes out as a flat 128.
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    std::string data;
    // Silence sits at 128, and the peak reaches 27 or 229, so no value leaves the byte's range.
    for (double v : s) data += static_cast<char>(static_cast<int>(std::lround(128 + 101 * v / peak)));
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, RATE);
    put32(out, RATE);  // bytes a second
    put16(out, 1);     // bytes a frame
    put16(out, 8);     // bits a sample
    out += "data";
    put32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds DIR\n");
        return 2;
    }
    for (const sound_recipe &r : recipes()) {
        std::string path = std::string(argv[1]) + "/" + r.file;
        std::string bytes = wav(r.make());
        FILE *f = std::fopen(path.c_str(), "wb");
        // fclose is checked too, since buffered bytes may fail to reach the disk only then. DIR
        // must already exist, as fopen creates no folders.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            // Stops at the first failure; sounds written earlier stay in DIR.
            return 1;
        }
    }
    return 0;
}
