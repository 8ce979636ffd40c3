/*
 * Checks the mixer's output sample by sample, using fixture files whose levels are known in
 * advance. Start opens the no-sound device, a test creates and plays streams, and Render pulls
 * exactly the frames asked for, so playback moves only with those calls and the results do not
 * depend on real time. Positions can therefore be counted: after 300 rendered frames a stream at
 * the output rate stands at its frame 300. TearDown frees the library while the files are still
 * alive.
 */
#include "AudioTestFiles.h"
#include "audio/BassAudio.h"
#include "audio/OfflineRender.h"

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The mixer without a device: every frame comes from RenderOffline.
class MixerRenderTest : public ::testing::Test {
protected:
    // Records the channel count that Render needs to size its buffer, so a test must start the
    // device through here. A second call without BASS_Free in between fails.
    void Start(uint32_t flags = 0)
    {
        ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, flags, nullptr, nullptr));
        channels_ = (flags & BASS_DEVICE_MONO) ? 1 : 2;
    }
    void TearDown() override { BASS_Free(); }

    // Takes frames, not samples: 1000 frames on a stereo device return 2000 interleaved values.
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    std::vector<int16_t> Render(size_t frames)
    {
        std::vector<int16_t> out(frames * channels_);
        EXPECT_TRUE(audio::RenderOffline(out.data(), frames));
        return out;
    }

    // Kept until after BASS_Free, which closes them through their callbacks.
    CallbackFile& Open(const std::string& name)
    {
        files_.push_back(std::make_unique<CallbackFile>(name));
        return *files_.back();
    }

    int channels_ = 2;
    std::vector<std::unique_ptr<CallbackFile>> files_;
};

TEST_F(MixerRenderTest, KnownLevelAtHalfVolume)
{
    Start();
    CallbackFile& level = Open("level_16bit_mono_44100.wav");
    const HSTREAM stream = level.CreateStream();
    ASSERT_NE(stream, 0u);
    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.5f));
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // The file's level is 16000, halved to 8000. The device is stereo and the file mono, so the
    // loop also proves that both output channels get the full signal.
    for (int16_t sample : Render(1000))
        ASSERT_EQ(sample, 8000);
}

TEST_F(MixerRenderTest, LayoutsAndRatesMeetTheOutput)
{
    struct Case {
        const char* file;
        uint32_t deviceFlags;
        std::vector<int16_t> frame;  // one output frame in the middle of the file
    };
    // The 8-bit file is scaled to 16 bits and doubled in rate, so output frame 1000 lies near its
    // frame 500. On the mono device its two sides are averaged: (16384 - 16384) / 2 = 0.
    const Case cases[] = {
        {"level_16bit_mono_44100.wav", BASS_DEVICE_MONO, {16000}},
        {"level_8bit_stereo_22050.wav", 0, {16384, -16384}},
        {"level_8bit_stereo_22050.wav", BASS_DEVICE_MONO, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Start(c.deviceFlags);
        CallbackFile& file = Open(c.file);
        const HSTREAM stream = file.CreateStream();
        ASSERT_TRUE(BASS_ChannelPlay(stream, false));
        const std::vector<int16_t> out = Render(2000);
        // Samples are interleaved, so in stereo frame 1000 sits at indexes 2000 and 2001.
        for (int channel = 0; channel < channels_; ++channel)
            EXPECT_EQ(out[1000 * channels_ + channel], c.frame[channel]);
        // Without this the next round's Start would fail, as the device would already be running.
        BASS_Free();
    }
}

TEST_F(MixerRenderTest, VorbisStreamPlaysItsLengthThenStops)
{
    Start(BASS_DEVICE_MONO);
    CallbackFile& tone = Open("tone_mono_44100.ogg");
    const HSTREAM stream = tone.CreateStream();
    ASSERT_NE(stream, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // Half a second, twice the tone's length, so the end of the stream falls inside the buffer and
    // the last sample that is not zero marks it.
    const std::vector<int16_t> out = Render(22050);
    int peak = 0;
    size_t last = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        peak = std::max(peak, std::abs(int(out[i])));
        if (out[i] != 0)
            last = i;
    }
    // Vorbis is lossy, so the peak is only near half of full scale.
    EXPECT_NEAR(peak, 16384, 1200);        // the tone's amplitude of 0.5
    EXPECT_NEAR(double(last), 11025, 50);  // 0.25 s
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(MixerRenderTest, SlideReachesItsTargetInTime)
{
    Start(BASS_DEVICE_MONO);
    CallbackFile& level = Open("level_16bit_mono_44100.wav");
    // Looped so that the file cannot run out during the slide.
    const HSTREAM stream = level.CreateStream(BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    ASSERT_TRUE(BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, 0.25f, 100));  // 4410 frames

    std::vector<int16_t> out = Render(2205);
    // The volume goes from 1 to 0.25, so after 2205 of 4410 frames it is 1 - 0.75 / 2 = 0.625 and
    // the sample about 10000.
    EXPECT_NEAR(out.back(), 16000 * 0.625, 10);  // half way
    float volume = 0;
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &volume));
    EXPECT_NEAR(volume, 0.625f, 0.001f);

    // Ends 100 frames past the slide. The volume must then be exactly the target, with no rounding
    // left over: 16000 * 0.25 = 4000.
    out = Render(2205 + 100);
    EXPECT_EQ(out.back(), 4000);
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &volume));
    EXPECT_EQ(volume, 0.25f);
}

TEST_F(MixerRenderTest, LoopWrapsToTheFirstFrame)
{
    Start(BASS_DEVICE_MONO);
    CallbackFile& ramp = Open("ramp_16bit_mono_44100.wav");  // frame i holds 16 * i
    const HSTREAM stream = ramp.CreateStream();
    // The second argument holds the new bits and the third the mask of bits to change; the call
    // returns the resulting flags.
    ASSERT_EQ(BASS_ChannelFlags(stream, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP), BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // The ramp has 1000 frames, so this plays it two and a half times and leaves the stream at
    // frame 500.
    const std::vector<int16_t> out = Render(2500);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], 16 * int(i % 1000)) << "frame " << i;

    // Without the flag the stream ends at its last frame.
    ASSERT_EQ(BASS_ChannelFlags(stream, 0, BASS_SAMPLE_LOOP), 0u);
    // Only frames 500 to 999 remain, so index 499 holds the last one and index 500 is silence.
    const std::vector<int16_t> rest = Render(1000);
    EXPECT_EQ(rest[499], 16 * 999);
    EXPECT_EQ(rest[500], 0);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(MixerRenderTest, PauseHoldsThePlaceAndPlayWithoutRestartResumes)
{
    Start(BASS_DEVICE_MONO);
    CallbackFile& ramp = Open("ramp_16bit_mono_44100.wav");
    const HSTREAM stream = ramp.CreateStream();
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // Uses up frames 0 to 299, which makes 300 the next one due.
    Render(300);

    ASSERT_TRUE(BASS_ChannelPause(stream));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PAUSED);
    // Rendering goes on during a pause, but gives silence and must not move the stream.
    for (int16_t sample : Render(200))
        ASSERT_EQ(sample, 0);

    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    EXPECT_EQ(Render(1).front(), 16 * 300);

    // Stop keeps the place too; a restart goes back to the first frame.
    ASSERT_TRUE(BASS_ChannelStop(stream));
    Render(50);
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // One frame was taken after the pause, so the next is 301. The 50 frames rendered while
    // stopped do not count.
    EXPECT_EQ(Render(1).front(), 16 * 301);
    ASSERT_TRUE(BASS_ChannelPlay(stream, true));
    EXPECT_EQ(Render(1).front(), 0);
}

TEST_F(MixerRenderTest, PlayWithoutRestartStartsAgainOnceEnded)
{
    Start(BASS_DEVICE_MONO);
    CallbackFile& ramp = Open("ramp_16bit_mono_44100.wav");
    const HSTREAM stream = ramp.CreateStream();
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // 200 frames more than the file holds, so the stream has ended by itself and not through
    // BASS_ChannelStop, which would keep its place.
    Render(1200);
    ASSERT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    const std::vector<int16_t> out = Render(2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 16);
}

TEST_F(MixerRenderTest, StreamsAddUpAndClip)
{
    Start(BASS_DEVICE_MONO);
    // Three separate files, since each stream needs its own read position. Their sum of 48000 must
    // stop at the 16-bit limit and not wrap to a negative value.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(BASS_ChannelPlay(Open("level_16bit_mono_44100.wav").CreateStream(), false));
    EXPECT_EQ(Render(10).back(), 32767);  // 3 x 16000 clipped
}

TEST_F(MixerRenderTest, CutOffFilesPlayWhatTheyHoldAndEnd)
{
    Start();
    for (const char* name : {"tone_mono_44100.ogg", "level_8bit_stereo_22050.wav"}) {
        std::ifstream in(std::string(OSTREL_TEST_DATA) + "/audio/" + name, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The lengths run from a few bytes, too short for a header, to a file that lacks only its
        // last 7 bytes.
        for (size_t length : {size_t(5), size_t(40), size_t(200), whole.size() / 2, whole.size() - 7}) {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(length));
            MemoryFile file(whole.substr(0, length));
            const HSTREAM stream = file.CreateStream(BASS_SAMPLE_LOOP);
            // Refusing the cut file is a valid result, provided the error names the format. There
            // is no stream to free then, so the loop goes straight on.
            if (!stream) {
                EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
                continue;
            }
            ASSERT_TRUE(BASS_ChannelPlay(stream, false));
            // With looping on, a stream that has little or no data must still let the render
            // finish.
            Render(44100);
            ASSERT_TRUE(BASS_ChannelFlags(stream, 0, BASS_SAMPLE_LOOP) != uint32_t(-1));
            // Once the loop flag is off, one more second has to bring the stream to its end.
            Render(44100);
            EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
            ASSERT_TRUE(BASS_ChannelStop(stream));
            // The stream's file is this loop's; the next start frees it first.
            BASS_Free();
            Start();
        }
    }
}

}  // namespace
