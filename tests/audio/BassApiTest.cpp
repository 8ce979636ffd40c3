/*
 * Checks the return values, error codes and file ownership of the BASS calls, with the mixed sound
 * itself left aside. Most of it runs on the no-sound device, which needs no audio hardware; one
 * test plays through the default device and another makes that device fail. The fixture owns the
 * files behind the streams, and since the library's state is global, TearDown frees it so that the
 * next test begins before any start.
 */
#include "AudioTestFiles.h"
#include "audio/BassAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class BassApiTest : public ::testing::Test {
protected:
    // Runs before files_ is destroyed, so streams still open can call Close on live objects. After
    // a test that has already freed the library this call just fails.
    void TearDown() override { BASS_Free(); }

    // Each file sits in its own allocation, so the returned reference and the user pointer held by
    // the stream stay valid when the vector grows.
    CallbackFile& Open(const std::string& name)
    {
        files_.push_back(std::make_unique<CallbackFile>(name));
        return *files_.back();
    }

    std::vector<std::unique_ptr<CallbackFile>> files_;
};

TEST_F(BassApiTest, EachCallLeavesItsErrorCode)
{
    float volume = 0;
    // The lambdas capture nothing, so they convert to plain function pointers; the stream made
    // later reaches them as the argument.
    struct Step {
        const char* what;
        bool (*call)(HSTREAM);
        int code;
    };
    // Before any start.
    EXPECT_FALSE(BASS_ChannelPlay(0x10000, false));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_Set3DFactors(1, 1, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);

    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
    // A second start is refused, and the first one stays in force: the calls below still work on
    // it.
    EXPECT_FALSE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    // The device was started without BASS_DEVICE_3D, so the error is now the lack of 3D and no
    // longer the lack of a start.
    EXPECT_FALSE(BASS_Set3DFactors(1, 1, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO3D);

    const HSTREAM stream = Open("ramp_16bit_mono_44100.wav").CreateStream();
    ASSERT_NE(stream, 0u);
    // The order matters, because each step acts on the state the earlier ones left: pause fails on
    // the stopped stream, works after play, then fails again as the stream is already paused.
    const Step steps[] = {
        {"play unknown handle", [](HSTREAM) { return BASS_ChannelPlay(0, false); }, BASS_ERROR_HANDLE},
        {"stop unknown handle", [](HSTREAM) { return BASS_ChannelStop(12345); }, BASS_ERROR_HANDLE},
        {"pause stopped", [](HSTREAM s) { return BASS_ChannelPause(s); }, BASS_ERROR_NOPLAY},
        {"play", [](HSTREAM s) { return BASS_ChannelPlay(s, false); }, BASS_OK},
        {"play again", [](HSTREAM s) { return BASS_ChannelPlay(s, false); }, BASS_OK},
        {"pause", [](HSTREAM s) { return BASS_ChannelPause(s); }, BASS_OK},
        {"pause paused", [](HSTREAM s) { return BASS_ChannelPause(s); }, BASS_ERROR_ALREADY},
        {"volume", [](HSTREAM s) { return BASS_ChannelSetAttribute(s, BASS_ATTRIB_VOL, 0.3f); }, BASS_OK},
        {"other attribute", [](HSTREAM s) { return BASS_ChannelSetAttribute(s, 99, 0.3f); }, BASS_ERROR_ILLTYPE},
        {"slide unknown handle", [](HSTREAM) { return BASS_ChannelSlideAttribute(7, BASS_ATTRIB_VOL, 0, 10); },
         BASS_ERROR_HANDLE},
        {"flags unknown handle", [](HSTREAM) { return BASS_ChannelFlags(7, 0, BASS_SAMPLE_LOOP) != uint32_t(-1); },
         BASS_ERROR_HANDLE},
        {"buffer", [](HSTREAM) { return BASS_SetConfig(BASS_CONFIG_BUFFER, 200); }, BASS_OK},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(stream), step.code == BASS_OK) << step.what;
        // BASS_OK is expected even right after a failed step, as with "play" after "pause
        // stopped", so a successful call must reset the code.
        EXPECT_EQ(BASS_ErrorGetCode(), step.code) << step.what;
    }
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_BUFFER), 200u);
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &volume));
    // Still the 0.3 of the "volume" step; the refused attribute 99 did not touch it.
    EXPECT_FLOAT_EQ(volume, 0.3f);
    // An unknown handle also reads as stopped, so only the error code tells it from a stream that
    // has ended.
    EXPECT_EQ(BASS_ChannelIsActive(0), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassApiTest, BadFilesMakeNoStreamAndStayTheCallers)
{
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    for (const char* name : {"damaged.ogg", "float_32bit.wav", "no_data_chunk.wav", "not_sound.txt"}) {
        CallbackFile& file = Open(name);
        ASSERT_TRUE(file.file) << name;
        EXPECT_EQ(file.CreateStream(), 0u) << name;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM) << name;
        // A failed creation must not call Close, since the file still belongs to the caller.
        EXPECT_EQ(file.closes, 0) << name;
    }
    EXPECT_EQ(BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

TEST_F(BassApiTest, FreeClosesEveryStreamFileOnce)
{
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    CallbackFile& wav = Open("ramp_16bit_mono_44100.wav");
    CallbackFile& ogg = Open("tone_mono_44100.ogg");
    const HSTREAM stream = wav.CreateStream();
    ASSERT_NE(stream, 0u);
    ASSERT_NE(ogg.CreateStream(), 0u);
    // The counts are checked straight after this call. TearDown frees once more, but by then
    // nothing is started. The ogg stream was never played, so closing does not depend on playback.
    ASSERT_TRUE(BASS_Free());
    EXPECT_EQ(wav.closes, 1);
    EXPECT_EQ(ogg.closes, 1);
    EXPECT_FALSE(BASS_ChannelPlay(stream, false));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

TEST_F(BassApiTest, DefaultDeviceTakesTheThreeDFlagsAndReadsOnItsOwnThread)
{
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_DEFAULT, 44100, BASS_DEVICE_MONO | BASS_DEVICE_3D, nullptr, nullptr))
        << BASS_ErrorGetCode();
    // The same call failed with BASS_ERROR_NO3D on a device started without the 3D flag.
    EXPECT_TRUE(BASS_Set3DFactors(1, 1, 1));
    BASS_Apply3D();
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);

    CallbackFile& tone = Open("tone_mono_44100.ogg");  // 0.25 s
    const HSTREAM stream = tone.CreateStream();
    ASSERT_TRUE(BASS_ChannelPlay(stream, false));
    // The tone needs a quarter of a second; the 10 seconds only keep a stuck device from hanging
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    // The flag is set by a read from a thread other than the one that built the file, so reads
    // made on the test's own thread cannot satisfy this.
    EXPECT_TRUE(tone.readOnOtherThread);
}

TEST_F(BassApiTest, NoAudioOutputFailsCleanly)
{
    // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
    // itself is used later only to tell an unset variable from an empty one, which are restored
    // differently.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(BASS_Init(BASS_DEVICE_DEFAULT, 44100, BASS_DEVICE_MONO | BASS_DEVICE_3D, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    // A failed start must leave nothing to free.
    EXPECT_FALSE(BASS_Free());
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    // Nothing was left half started.
    EXPECT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
}

}  // namespace
