// Makes the sample game's sounds and the audio test fixtures from tones and
// noise, so every sound file in the repository is our own and can be made
// again byte for byte:
//   soundgen game <folder>       the sounds below resources/music
//   soundgen fixtures <folder>   the files tests/data/audio holds
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise: the same bytes on every run and every machine.
class Noise {
public:
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    uint32_t state_ = 20240607u;
};

// One channel of samples in [-1, 1].
using Signal = std::vector<double>;

Signal Make(double seconds, int rate, const std::function<double(double t)>& sample)
{
    Signal out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = sample(double(i) / rate);
    return out;
}

double Envelope(double t, double attack, double length)
{
    if (t < attack)
        return t / attack;
    return std::exp(-4.0 * (t - attack) / (length - attack));
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

void Put16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A RIFF WAVE header with the given format fields, followed by `data`.
std::string WavBytes(uint16_t tag, int channels, int rate, int bits, const std::string& data)
{
    const int blockAlign = channels * bits / 8;
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    out += "data";
    Put32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

// PCM WAV of interleaved channels, 8-bit unsigned or 16-bit signed.
bool WriteWav(const std::string& path, const std::vector<Signal>& channels, int rate, int bits)
{
    std::string data;
    for (size_t i = 0; i < channels[0].size(); ++i) {
        for (const Signal& channel : channels) {
            const double value = std::fmax(-1.0, std::fmin(1.0, channel[i]));
            if (bits == 8)
                data += char(static_cast<uint8_t>(std::lround(128 + value * 127)));
            else
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767))));
        }
    }
    return WriteFile(path, WavBytes(1, static_cast<int>(channels.size()), rate, bits, data));
}

// Mono Ogg Vorbis at the given quality (-0.1 to 1).
bool WriteOgg(const std::string& path, const Signal& signal, int rate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        std::fprintf(stderr, "soundgen: encoder refused %s\n", path.c_str());
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "ostrel soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4F53);  // a fixed serial keeps the output identical

    std::string bytes;
    ogg_page page;
    ogg_packet packet;
    auto takePages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
            bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    takePages(true);

    constexpr size_t kChunk = 1024;
    for (size_t done = 0; done <= signal.size();) {
        const size_t n = std::min(kChunk, signal.size() - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                buffer[0][i] = static_cast<float>(signal[done + i]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                takePages(false);
            }
        }
        if (n == 0)
            break;
        done += n;
    }
    takePages(true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteFile(path, bytes);
}

double Tone(double t, double frequency)
{
    return std::sin(2 * kPi * frequency * t);
}

// A soft chord of a few sines that loops without a click: every partial
// completes whole periods over `seconds`.
Signal LoopingChord(double seconds, int rate, const std::vector<double>& frequencies)
{
    return Make(seconds, rate, [&](double t) {
        double sum = 0;
        for (double f : frequencies) {
            const double whole = std::round(f * seconds) / seconds;
            sum += Tone(t, whole) * (0.5 + 0.5 * Tone(t, 1.0 / seconds));
        }
        return 0.5 * sum / frequencies.size();
    });
}

// A one-pole low-pass filter: turns white noise into rumble, wind or
// scraping wood depending on the cut-off.
class LowPass {
public:
    LowPass(double cutoff, int rate) : k_(1.0 - std::exp(-2 * kPi * cutoff / rate)) {}
    double operator()(double in) { return last_ += k_ * (in - last_); }

private:
    double k_;
    double last_ = 0;
};

// A short metallic click: a few inharmonic partials dying within `length`.
double Click(double t, double length, double pitch)
{
    if (t < 0 || t > length)
        return 0;
    const double decay = std::exp(-6.0 * t / length);
    return decay * (Tone(t, pitch) + 0.6 * Tone(t, pitch * 2.76) + 0.3 * Tone(t, pitch * 5.4)) / 1.9;
}

// The sounds of chapter one's rooms. They come after the interface sounds so
// those keep their bytes (the noise generator is shared).
bool MakeChapterSounds(const std::string& folder, int rate, Noise& noise)
{
    bool ok = true;
    // The lamp's wick catching: a soft hiss that swells and settles.
    {
        LowPass soft(5000, rate);
        ok &= WriteOgg(folder + "/lamp_hiss.ogg", Make(0.6, rate, [&](double t) {
                           return 0.35 * soft(noise.Next()) * std::sin(kPi * t / 0.6) * (1.0 - 0.5 * t);
                       }),
                       rate, 0.0f);
    }
    // The drawer sliding out on wooden runners, stopping with a bump.
    {
        LowPass wood(900, rate);
        ok &= WriteOgg(folder + "/drawer_open.ogg", Make(0.4, rate, [&](double t) {
                           const double slide = t < 0.3 ? std::sin(kPi * t / 0.3) : 0.0;
                           const double bump = t >= 0.3 ? Tone(t, 90) * std::exp(-30 * (t - 0.3)) : 0.0;
                           return 0.6 * wood(noise.Next()) * slide * (0.7 + 0.3 * Tone(t, 23)) + 0.5 * bump;
                       }),
                       rate, 0.0f);
    }
    // A dry creak: a buzz whose pitch wobbles as the wood sticks and slips.
    ok &= WriteOgg(folder + "/drawer_creak.ogg", Make(0.3, rate, [](double t) {
                       const double pitch = 260 + 60 * std::sin(2 * kPi * 7 * t);
                       const double phase = std::fmod(pitch * t, 1.0);
                       const double stick = 0.5 + 0.5 * Tone(t, 31);
                       return 0.3 * (2 * phase - 1) * stick * std::sin(kPi * t / 0.3);
                   }),
                   rate, 0.0f);
    // The key turning: two clicks of the lock, the second lower.
    ok &= WriteOgg(folder + "/hatch_unlock.ogg", Make(0.3, rate, [](double t) {
                       return 0.5 * (Click(t, 0.06, 2300) + Click(t - 0.14, 0.1, 1500));
                   }),
                   rate, 0.0f);
    // Two squirts of the oil can: breathy bursts falling in pitch.
    {
        LowPass squirt(2500, rate);
        ok &= WriteOgg(folder + "/oil_squirt.ogg", Make(0.32, rate, [&](double t) {
                           const double local = std::fmod(t, 0.16);
                           const double burst = std::exp(-18 * local) * (1 - std::exp(-200 * local));
                           return 0.5 * squirt(noise.Next()) * burst + 0.1 * Tone(t, 700 - 900 * local) * burst;
                       }),
                       rate, 0.0f);
    }
    // The clock's tick and tock, one second that loops.
    ok &= WriteOgg(folder + "/clock_tick.ogg", Make(1.0, rate, [](double t) {
                       return 0.45 * (Click(t - 0.02, 0.05, 1900) + Click(t - 0.52, 0.05, 1400));
                   }),
                   rate, 0.0f);
    // The finch's chirp: three quick rising whistles.
    ok &= WriteOgg(folder + "/finch_chirp.ogg", Make(0.3, rate, [](double t) {
                       const double local = std::fmod(t, 0.1);
                       const double pitch = 2600 + 1400 * local / 0.1;
                       return 0.35 * std::sin(2 * kPi * pitch * local) * std::sin(kPi * local / 0.1);
                   }),
                   rate, 0.0f);
    // The finch's clockwork: a tiny ratchet of three clicks.
    ok &= WriteWav(folder + "/finch_tick.wav",
                   {Make(0.12, rate, [](double t) { return 0.5 * (Click(t, 0.02, 3200) + Click(t - 0.04, 0.02, 3000) +
                                                                  Click(t - 0.08, 0.02, 3400)); })},
                   rate, 8);
    // Wind under the roof, three seconds that loop: gusts swell and die away
    // at both ends, so the loop point falls in a lull.
    {
        LowPass wind(400, rate);
        ok &= WriteOgg(folder + "/attic_wind.ogg", Make(3.0, rate, [&](double t) {
                           const double swell = std::pow(std::sin(kPi * t / 3.0), 2) * (0.7 + 0.3 * Tone(t, 1.0 / 1.5));
                           return 0.9 * wind(noise.Next()) * swell;
                       }),
                       rate, -0.1f);
    }
    // The crate of weights knocked up its rail: a hollow thump and a rattle.
    {
        LowPass rattle(1500, rate);
        ok &= WriteOgg(folder + "/crate_push.ogg", Make(0.45, rate, [&](double t) {
                           const double thump = Tone(t, 70 + 40 * std::exp(-20 * t)) * std::exp(-12 * t);
                           const double shake = rattle(noise.Next()) * std::exp(-6 * t) * (0.5 + 0.5 * Tone(t, 18));
                           return 0.6 * thump + 0.4 * shake;
                       }),
                       rate, 0.0f);
    }
    // Mira on finding the key: a short hummed "oh?" rising at the end.
    ok &= WriteOgg(folder + "/key_voice.ogg", Make(0.6, rate, [](double t) {
                       const double pitch = 190 + 90 * t * t / 0.36;
                       return 0.35 * (0.6 * Tone(t, pitch) + 0.3 * Tone(t, 560) * Tone(t, pitch) + 0.15 * Tone(t, 900)) *
                              std::sin(kPi * t / 0.6);
                   }),
                   rate, 0.0f);
    // Mira's other hummed lines: a two-note "hm-hm" climbing up into the
    // belfry, a low "oof" at the heavy weight, and a falling "there" as the
    // wedge goes in.
    const struct {
        const char* file;
        double seconds, from, to;
        int syllables;
    } hums[] = {{"/belfry_voice.ogg", 0.7, 200, 260, 2}, {"/weight_voice.ogg", 0.45, 170, 130, 1},
                {"/wedge_voice.ogg", 0.6, 260, 180, 1}};
    for (const auto& hum : hums)
        ok &= WriteOgg(folder + hum.file, Make(hum.seconds, rate, [&hum](double t) {
                           const double pitch = hum.from + (hum.to - hum.from) * t / hum.seconds;
                           const double shape = std::abs(std::sin(kPi * hum.syllables * t / hum.seconds));
                           return 0.35 * (0.6 * Tone(t, pitch) + 0.3 * Tone(t, 560) * Tone(t, pitch) + 0.15 * Tone(t, 900)) *
                                  shape;
                       }),
                       rate, 0.0f);
    return ok;
}

// The turning sounds of the chain and the Inca sun, with noise of their own
// so that the sounds made before them keep their bytes.
bool MakePieceGameSounds(const std::string& folder, int rate)
{
    Noise noise;
    LowPass grit(900, rate);
    // An iron link dropping into place: two clanks a moment apart.
    bool ok = WriteOgg(folder + "/chain_clank.ogg", Make(0.3, rate, [](double t) {
                           return 0.5 * (Click(t, 0.12, 1400) + 0.7 * Click(t - 0.07, 0.15, 1250));
                       }),
                       rate, 0.0f);
    // A stone ring grinding round and settling with a knock.
    ok &= WriteOgg(folder + "/sun_grind.ogg", Make(0.45, rate, [&](double t) {
                       const double scrape = grit(noise.Next()) * std::sin(kPi * std::min(t, 0.35) / 0.35);
                       return 0.6 * scrape + 0.4 * Click(t - 0.35, 0.1, 180);
                   }),
                   rate, 0.0f);
    return ok;
}

// The sounds of the observatory's mini-games, made last so that every
// earlier sound keeps its bytes.
bool MakeObservatorySounds(const std::string& folder, int rate, Noise& noise)
{
    bool ok = true;
    // A card turned over: a short papery swish.
    ok &= WriteOgg(folder + "/card_flip.ogg",
                   Make(0.12, rate, [&](double t) { return 0.4 * noise.Next() * std::sin(kPi * t / 0.12) * (1.0 - t / 0.12); }),
                   rate, 0.0f);
    // A star set in its place: a high bell with a fifth above it.
    ok &= WriteOgg(folder + "/star_chime.ogg",
                   Make(0.7, rate, [](double t) {
                       return 0.3 * (Tone(t, 1568.0) + 0.6 * Tone(t, 2349.3)) * Envelope(t, 0.002, 0.7);
                   }),
                   rate, 0.0f);
    // A knot taken up: a low creak of rope.
    ok &= WriteOgg(folder + "/rope_creak.ogg",
                   Make(0.25, rate, [&](double t) {
                       return 0.35 * (0.5 * noise.Next() + Tone(t, 90 + 60 * t)) * Envelope(t, 0.02, 0.25);
                   }),
                   rate, 0.0f);
    // A stone line moved one row: a dull scrape.
    ok &= WriteOgg(folder + "/stone_slide.ogg",
                   Make(0.18, rate, [&](double t) { return 0.45 * noise.Next() * Tone(t, 70) * Envelope(t, 0.01, 0.18); }),
                   rate, 0.0f);
    return ok;
}

// The Cellar and its games: water dripping in the dark, the crackle of the
// fire brush, the laptop's whirring hook and its beep, the stone scraping
// along its groove.
bool MakeCellarSounds(const std::string& folder, int rate, Noise& noise)
{
    bool ok = true;
    // Four drops in a two-second loop, each a falling blip with a short echo.
    ok &= WriteOgg(folder + "/cellar_drip.ogg", Make(2.0, rate, [](double t) {
                       const double drops[] = {0.1, 0.65, 1.05, 1.6};
                       double out = 0.0;
                       for (double at : drops) {
                           const double local = t - at;
                           if (local >= 0.0 && local < 0.3)
                               out += (Tone(local, 1400 - 1800 * local) * std::exp(-30 * local) +
                                       0.3 * Tone(local, 1100) * std::exp(-20 * std::fabs(local - 0.12)));
                       }
                       return 0.3 * out;
                   }),
                   rate, -0.1f);
    {
        LowPass embers(3000, rate);
        ok &= WriteOgg(folder + "/fire_draw.ogg", Make(0.25, rate, [&](double t) {
                           const double pop = noise.Next() > 0.96 ? noise.Next() : 0.0;
                           return (0.25 * embers(noise.Next()) + 0.5 * pop) * std::sin(kPi * t / 0.25);
                       }),
                       rate, 0.0f);
    }
    ok &= WriteOgg(folder + "/laptop_whir.ogg", Make(0.2, rate, [](double t) {
                       return 0.2 * (Tone(t, 320) > 0 ? 1.0 : -1.0) * (0.6 + 0.4 * Tone(t, 40)) * std::sin(kPi * t / 0.2);
                   }),
                   rate, 0.0f);
    ok &= WriteOgg(folder + "/laptop_beep.ogg", Make(0.18, rate, [](double t) {
                       return 0.3 * (Tone(t, t < 0.09 ? 988 : 1319) > 0 ? 1.0 : -1.0) * Envelope(t, 0.004, 0.18);
                   }),
                   rate, 0.0f);
    {
        LowPass grit(700, rate);
        ok &= WriteOgg(folder + "/stone_scrape.ogg", Make(0.3, rate, [&](double t) {
                           return 0.5 * grit(noise.Next()) * (0.7 + 0.3 * Tone(t, 23)) * std::sin(kPi * t / 0.3);
                       }),
                       rate, 0.0f);
    }
    return ok;
}

// The shrine's sequence games: every animal of the gods' head and every jar
// its own tone, so a sequence can be followed by ear as well as by eye. The
// small creatures chirp high (a tone with a fast warble), the larger animals
// call low (a tone with its octave and a slow swell), each on its own note
// of a pentatonic scale; the jars ring like struck clay (a sine with a faint
// fifth, dying slowly). No noise, so the other sounds keep their bytes.
bool MakeShrineSounds(const std::string& folder, int rate)
{
    bool ok = true;
    const char* creatures[] = {"laddybug", "mosquito", "spider", "butterfly", "beetle", "caterpillar", "ant", "mantis"};
    const char* animals[] = {"bat", "ape", "snake", "lizzard", "jerboa", "owl", "scorpion", "frog"};
    const double high[] = {880.0, 987.77, 1174.66, 1318.51, 1479.98, 1760.0, 1975.53, 2349.32};
    const double low[] = {146.83, 164.81, 196.0, 220.0, 246.94, 293.66, 329.63, 392.0};
    for (int i = 0; i < 8; ++i) {
        ok &= WriteOgg(folder + "/gh_" + creatures[i] + ".ogg", Make(0.5, rate, [&](double t) {
                           const double warble = 1.0 + 0.03 * std::sin(2 * kPi * (9 + i) * t);
                           return 0.4 * Tone(t, high[i] * warble) * Envelope(t, 0.01, 0.5);
                       }),
                       rate, 0.0f);
        ok &= WriteOgg(folder + "/gh_" + animals[i] + ".ogg", Make(0.6, rate, [&](double t) {
                           const double swell = std::sin(kPi * t / 0.6);
                           return 0.45 * (0.7 * Tone(t, low[i]) + 0.3 * Tone(t, 2 * low[i])) * swell;
                       }),
                       rate, 0.0f);
    }
    const double jars[] = {261.63, 329.63, 392.0, 523.25};
    for (int i = 0; i < 4; ++i)
        ok &= WriteOgg(folder + "/jar" + std::to_string(i + 1) + ".ogg", Make(0.9, rate, [&](double t) {
                           return 0.45 * (Tone(t, jars[i]) + 0.15 * Tone(t, 1.5 * jars[i])) * Envelope(t, 0.004, 0.9);
                       }),
                       rate, 0.0f);
    return ok;
}

bool MakeGameSounds(const std::string& folder)
{
    constexpr int kRate = 22050;
    Noise noise;
    bool ok = true;

    ok &= WriteWav(folder + "/click.wav",
                   {Make(0.04, kRate, [&](double t) { return 0.6 * noise.Next() * Envelope(t, 0.001, 0.04); })}, kRate, 16);
    ok &= WriteWav(folder + "/target.wav",
                   {Make(0.04, kRate, [](double t) { return 0.4 * Tone(t, 1760) * Envelope(t, 0.002, 0.04); })}, kRate, 8);
    ok &= WriteWav(folder + "/page.wav",
                   {Make(0.12, kRate, [&](double t) { return 0.3 * noise.Next() * std::sin(kPi * t / 0.12); })}, kRate, 8);

    ok &= WriteOgg(folder + "/select.ogg",
                   Make(0.15, kRate, [](double t) { return 0.5 * Tone(t, t < 0.07 ? 660 : 880) * Envelope(t, 0.005, 0.15); }),
                   kRate, 0.0f);
    ok &= WriteOgg(folder + "/rotate.ogg",
                   Make(0.2, kRate, [&](double t) {
                       return 0.3 * (noise.Next() * 0.5 + Tone(t, 200 + 800 * t)) * Envelope(t, 0.01, 0.2);
                   }),
                   kRate, 0.0f);
    ok &= WriteOgg(folder + "/complete.ogg",
                   Make(0.6, kRate, [](double t) {
                       const double notes[] = {523.25, 659.25, 783.99, 1046.5};
                       const int step = std::min(3, static_cast<int>(t / 0.15));
                       return 0.4 * Tone(t, notes[step]) * Envelope(t - step * 0.15, 0.005, 0.3);
                   }),
                   kRate, 0.0f);
    ok &= WriteOgg(folder + "/found.ogg",
                   Make(0.4, kRate, [](double t) {
                       return 0.35 * (Tone(t, 1318.5) + 0.5 * Tone(t, 1975.5)) * Envelope(t, 0.003, 0.4);
                   }),
                   kRate, 0.0f);
    ok &= WriteOgg(folder + "/error.ogg",
                   Make(0.3, kRate, [](double t) {
                       return 0.4 * (Tone(t, 110) > 0 ? 1.0 : -1.0) * 0.5 * Envelope(t, 0.01, 0.3);
                   }),
                   kRate, 0.0f);
    ok &= WriteOgg(folder + "/voice.ogg",
                   Make(0.8, kRate, [](double t) {
                       // A hummed vowel: a low buzz through two formant-like partials.
                       const double pitch = 140 + 30 * std::sin(2 * kPi * 1.5 * t);
                       return 0.35 * (0.6 * Tone(t, pitch) + 0.3 * Tone(t, 700) * Tone(t, pitch) + 0.2 * Tone(t, 1200)) *
                              std::sin(kPi * t / 0.8);
                   }),
                   kRate, 0.0f);
    const double notes[] = {392.0, 440.0, 523.25, 587.33};
    for (int i = 0; i < 4; ++i) {
        ok &= WriteOgg(folder + "/note" + std::to_string(i + 1) + ".ogg",
                       Make(0.35, kRate, [&](double t) { return 0.45 * Tone(t, notes[i]) * Envelope(t, 0.01, 0.35); }),
                       kRate, 0.0f);
    }
    ok &= WriteOgg(folder + "/theme.ogg", LoopingChord(4.0, kRate, {196.0, 246.94, 293.66}), kRate, -0.1f);
    ok &= WriteOgg(folder + "/menu.ogg", LoopingChord(4.0, kRate, {174.61, 220.0, 261.63}), kRate, -0.1f);
    ok &= MakeChapterSounds(folder, kRate, noise);
    ok &= MakePieceGameSounds(folder, kRate);
    // Each room's sounds draw on the noise as the chapter left it, so that
    // adding a room changes no other room's sound files.
    Noise observatoryNoise = noise;
    ok &= MakeObservatorySounds(folder, kRate, observatoryNoise);
    Noise cellarNoise = noise;
    ok &= MakeCellarSounds(folder, kRate, cellarNoise);
    ok &= MakeShrineSounds(folder, kRate);
    return ok;
}

bool MakeFixtures(const std::string& folder)
{
    bool ok = true;
    // A level of 16000 / 32767 in every frame.
    ok &= WriteWav(folder + "/level_16bit_mono_44100.wav",
                   {Make(0.1, 44100, [](double) { return 16000.0 / 32767.0; })}, 44100, 16);
    // Left +64/127, right -64/127 at half the output rate.
    ok &= WriteWav(folder + "/level_8bit_stereo_22050.wav",
                   {Make(0.1, 22050, [](double) { return 64.0 / 127.0; }),
                    Make(0.1, 22050, [](double) { return -64.0 / 127.0; })},
                   22050, 8);
    // Frame i holds 16 * i, so a rendered sample tells which frame played.
    {
        Signal ramp(1000);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = 16.0 * i / 32767.0;
        ok &= WriteWav(folder + "/ramp_16bit_mono_44100.wav", {ramp}, 44100, 16);
    }
    ok &= WriteOgg(folder + "/tone_mono_44100.ogg",
                   Make(0.25, 44100, [](double t) { return 0.5 * Tone(t, 441); }), 44100, 0.4f);
    // Damaged and unsupported files.
    ok &= WriteFile(folder + "/float_32bit.wav", WavBytes(3, 1, 44100, 32, std::string(400, '\0')));
    ok &= WriteFile(folder + "/no_data_chunk.wav", WavBytes(1, 1, 44100, 16, "").substr(0, 36));
    ok &= WriteFile(folder + "/damaged.ogg", "OggS" + std::string(300, 'x'));
    ok &= WriteFile(folder + "/not_sound.txt", "This is not a sound.\n");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "fixtures") != 0)) {
        std::fprintf(stderr, "usage: soundgen game|fixtures <folder>\n");
        return 2;
    }
    const bool ok = std::strcmp(argv[1], "game") == 0 ? MakeGameSounds(argv[2]) : MakeFixtures(argv[2]);
    return ok ? 0 : 1;
}
