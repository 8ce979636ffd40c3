// 32 looping streams mixed for one second of 44.1 kHz stereo output. The
// "core_percent" counter is the share of one core that mixing takes in real
// time (target: at most 2 % for PCM streams).
#include "audio/BassAudio.h"
#include "audio/OfflineRender.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStreams = 32;
constexpr size_t kOutputRate = 44100;

// An in-memory file behind the stream callbacks. Each stream gets its own, since the read position
// lives here, and its address must stay fixed while the stream exists because the callbacks
// receive it as `user`.
struct MemoryFile {
    std::string bytes;
    size_t position = 0;

    // Nothing to release: the `files` vector in MixLoopingStreams owns the object.
    static void Close(void*) {}
    static uint64_t Length(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }
    static uint32_t Read(void* buffer, uint32_t length, void* user)
    {
        MemoryFile* file = static_cast<MemoryFile*>(user);
        // Clamped to what is left, so a read at the end returns 0. The subtraction cannot wrap, as
        // Seek refuses any position beyond the size.
        const size_t n = std::min<size_t>(length, file->bytes.size() - file->position);
        std::memcpy(buffer, file->bytes.data() + file->position, n);
        file->position += n;
        return static_cast<uint32_t>(n);
    }
    static bool Seek(uint64_t offset, void* user)
    {
        MemoryFile* file = static_cast<MemoryFile*>(user);
        // An offset equal to the size is accepted, and the next read then gives 0 bytes. A refused
        // seek leaves the position as it was.
        if (offset > file->bytes.size())
            return false;
        file->position = static_cast<size_t>(offset);
        return true;
    }
};

const BASS_FILEPROCS kProcs = {MemoryFile::Close, MemoryFile::Length, MemoryFile::Read, MemoryFile::Seek};

// Appends the low `bytes` bytes of `value`, lowest first as WAV requires: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void Put(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Half a second of a stereo 16-bit tone at 44.1 kHz.
std::string StereoWav(double frequency)
{
    std::string data;
    // 22050 frames. The frequencies used here complete whole cycles in that time (220 Hz makes
    // 110), so the loop joins without a jump.
    for (size_t i = 0; i < kOutputRate / 2; ++i) {
        const auto sample = static_cast<int16_t>(3000 * std::sin(2 * 3.14159265 * frequency * i / kOutputRate));
        Put(data, static_cast<uint16_t>(sample), 2);
        Put(data, static_cast<uint16_t>(sample), 2);
    }
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 88200 bytes of samples.
    Put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    // The format chunk: 16 bytes long, PCM, two channels, frame rate, bytes per second, bytes per
    // frame (2 channels of 2 bytes), bits per sample.
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, kOutputRate, 4);
    Put(out, kOutputRate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

// A file that cannot be opened gives an empty string, not an error.
std::string SampleGameFile(const std::string& name)
{
    std::ifstream in(std::string(OSTREL_SOURCE_DIR) + "/resources/music/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `sources` must not be empty, as its size is the divisor that deals them out to the streams in
// turn.
void MixLoopingStreams(benchmark::State& state, const std::vector<std::string>& sources)
{
    if (!BASS_Init(BASS_DEVICE_NOSOUND, kOutputRate, 0, nullptr, nullptr)) {
        state.SkipWithError("audio library did not start");
        return;
    }
    std::vector<std::unique_ptr<MemoryFile>> files;
    for (int i = 0; i < kStreams; ++i) {
        files.push_back(std::make_unique<MemoryFile>());
        files.back()->bytes = sources[i % sources.size()];
        const HSTREAM stream = BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, BASS_SAMPLE_LOOP, &kProcs, files.back().get());
        if (!stream || !BASS_ChannelPlay(stream, false) || !BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.5f)) {
            state.SkipWithError("stream did not start");
            BASS_Free();
            return;
        }
    }
    std::vector<int16_t> out(kOutputRate * 2);
    // Sums the render calls alone: 0.2 s over 10 iterations would report 2 %.
    double busySeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        audio::RenderOffline(out.data(), kOutputRate);  // one second of sound
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of mixing per second of sound, as a percentage.
    state.counters["core_percent"] = 100.0 * busySeconds / double(state.iterations());
    // Runs before `files` is destroyed, so the streams go before the memory they read.
    BASS_Free();
}

void BM_Mix32PcmStreams(benchmark::State& state)
{
    MixLoopingStreams(state, {StereoWav(220), StereoWav(330), StereoWav(440), StereoWav(550)});
}

// The sample game's Vorbis files at 22.05 kHz: decoding and rate conversion
// on top of the mixing.
void BM_Mix32VorbisStreams(benchmark::State& state)
{
    MixLoopingStreams(state, {SampleGameFile("theme.ogg"), SampleGameFile("menu.ogg"), SampleGameFile("voice.ogg")});
}

}  // namespace

BENCHMARK(BM_Mix32PcmStreams)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Mix32VorbisStreams)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
