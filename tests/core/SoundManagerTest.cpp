/*
 * Runs the sound manager on the real mixer with short sound files in a temporary program folder.
 * Most tests write the files, call Init, load sounds one by one or through SoundsList.xml, and
 * then check result codes, stream handles and playing states. Sounds are addressed by name and
 * channel together. Load failures are also counted in the debug log, which all tests of the
 * process share, so those tests compare counts before and after. Init has to come before loading,
 * and the audio device is released after each test.
 */
#include "PakWriter.h"
#include "audio/BassAudio.h"
#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/SoundManager.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

const std::string kLevel = "level_16bit_mono_44100.wav";  // 0.1 s

// Returns the bytes of a file from the test data folder, for writing to disk or packing into an
// archive.
std::string Fixture(const std::string& name)
{
    return ReadWholeFile(std::string(OSTREL_TEST_DATA) + "/audio/" + name);
}

// The log of this test process, in a folder of its own so that test
// processes running side by side do not share it.
std::string LogText()
{
    return ReadWholeFile(DebugLog::Instance()->Path());
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Counts the open descriptors of this process through Linux's /proc. The descriptor used for
// listing the folder is counted as well, so only the difference between two calls means anything.
size_t OpenFileCount()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Keeps only the pointer to the name, which must outlive the object; a string literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        const char* previous = std::getenv(name);
        // An unset variable and an empty one both leave previous_ empty, so this flag decides
        // between setting and unsetting at the end.
        hadValue_ = previous != nullptr;
        // Copied before setenv, which may invalidate the pointer returned by getenv.
        previous_ = previous ? previous : "";
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (hadValue_)
            setenv(name_, previous_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool hadValue_;
    std::string previous_;
};

// Gives each test an empty program folder, against which the relative "resources/..." paths are
// resolved, and puts the previous one back afterwards.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that the log folder lasts as long as the process and not just one test. The
        // log therefore still holds the lines of earlier tests.
        static TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        previousFolder_ = os::ProgramFolder();
        os::SetProgramFolder(folder_.Path());
    }
    void TearDown() override
    {
        // Also runs when an ASSERT ended the test early, so the next Init does not find the device
        // still open. It comes before folder_ and its sound files are removed.
        BASS_Free();
        os::SetProgramFolder(previousFolder_);
    }

    void WriteList(const std::string& xml) { folder_.Write("resources/music/SoundsList.xml", xml); }
    void AddSound(const std::string& relative, const std::string& fixture = kLevel)
    {
        folder_.Write(relative, Fixture(fixture));
    }

    // Loads one channel of sounds that all loop, so they keep playing while
    // the test looks at them.
    void LoadLooping(SoundManager& sounds, const std::string& channel, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            // Each name becomes a sound of its own from the same level.wav, which the test must
            // have added first. A failing ASSERT leaves only this helper, and the calling test
            // goes on.
            ASSERT_EQ(sounds.LoadSound("resources/music/level.wav", name, channel), 0) << name;
            ASSERT_EQ(sounds.SetLoop(name, channel, true), 0) << name;
        }
    }

    // Polls every 10 ms and gives up after 10 seconds, so a sound that never ends gives false
    // instead of hanging the test.
    bool WaitUntilSilent(SoundManager& sounds, const std::string& name, const std::string& channel)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (sounds.IsPlaying(name, channel) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !sounds.IsPlaying(name, channel);
    }

    TempFolder folder_;
    std::string previousFolder_;
};

TEST_F(SoundManagerTest, WithoutAudioEveryOperationAnswersNotInitialised)
{
    // The list and its sound file are valid, so the results below can only come from the missing
    // audio device.
    WriteList(R"(<SoundsList><Channel Name="Sound"><Sound Name="a" File="resources\music\level.wav"/></Channel></SoundsList>)");
    AddSound("resources/music/level.wav");
    SoundManager sounds;
    {
        // Names a driver that does not exist, so that Init fails. The variable is restored at the
        // end of the block, before the other operations run.
        ScopedEnvironment noAudio("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EQ(sounds.Init(nullptr), BASS_ERROR_DEVICE);
    }
    EXPECT_FALSE(sounds.IsInitialised());
    EXPECT_EQ(sounds.LoadSoundsList(), SoundManager::kNotInitialised);
    EXPECT_EQ(sounds.GetSound("a", "Sound"), 0u);

    const int results[] = {
        sounds.Play("a", "Sound"),           sounds.PlayFromStart("a", "Sound"),
        sounds.Stop("a", "Sound"),           sounds.FadeIn("a", "Sound", 100, 1.0f),
        sounds.FadeOut("a", "Sound", 100),   sounds.SetLoop("a", "Sound", true),
        sounds.PlayChannel("Sound"),         sounds.PlayChannelFromStart("Sound"),
        sounds.ResumeChannel("Sound"),       sounds.PauseChannel("Sound"),
        sounds.StopChannel("Sound"),         sounds.FadeInChannel("Sound", 1.0f, 100),
        sounds.FadeOutChannel("Sound", 100), sounds.SetChannelVolume(0.5f, "Sound"),
        sounds.SetChannelLoop(true, "Sound"),
    };
    for (int result : results)
        EXPECT_EQ(result, SoundManager::kNotInitialised);
    // The volume is 0 without audio, unlike the -1 given for an unknown channel once audio runs.
    EXPECT_EQ(sounds.GetChannelVolume("Sound"), 0.0f);
    EXPECT_FALSE(sounds.IsPlaying("a", "Sound"));
}

TEST_F(SoundManagerTest, SoundListResults)
{
    AddSound("resources/music/level.wav");
    const std::string good = R"(<Sound Name="a" File="resources\music\level.wav"/>)";
    struct Case {
        const char* what;
        std::string xml;  // empty: no list file
        int result;
        // How many "Loading failed" lines this case adds to the log.
        int warnings;
    };
    // A missing or broken file is "not loaded", and a readable one without any sound entry is
    // "empty". Once there is a sound entry the result is 0, even if each sound fails; only the
    // warnings tell of it.
    const Case cases[] = {
        {"no list", "", SoundManager::kListNotLoaded, 0},
        {"broken XML", "<SoundsList><Channel>", SoundManager::kListNotLoaded, 0},
        {"other root", "<Sounds><Channel Name=\"Sound\">" + good + "</Channel></Sounds>", SoundManager::kListEmpty, 0},
        {"no channel", "<SoundsList/>", SoundManager::kListEmpty, 0},
        {"channel without sounds", R"(<SoundsList><Channel Name="Sound"/></SoundsList>)", SoundManager::kListEmpty, 0},
        {"one good sound", "<SoundsList><Channel Name=\"Sound\">" + good + "</Channel></SoundsList>", 0, 0},
        {"only failing sounds",
         R"(<SoundsList><Channel Name="Sound"><Sound Name="m" File="resources\music\missing.wav"/></Channel></SoundsList>)", 0, 1},
        {"name twice in a channel", "<SoundsList><Channel Name=\"Sound\">" + good + good + "</Channel></SoundsList>", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the list of the previous case, which the "no list" row would not overwrite.
        std::filesystem::remove(folder_.Path() + "resources/music/SoundsList.xml");
        if (!c.xml.empty())
            WriteList(c.xml);
        SoundManager sounds;
        ASSERT_EQ(sounds.Init(nullptr), 0);
        // Taken anew for each case, since the log keeps the warnings of earlier cases and tests.
        const int before = CountOf(LogText(), "!Warning: Sound Manager: Loading failed:\"");
        EXPECT_EQ(sounds.LoadSoundsList(), c.result);
        EXPECT_EQ(CountOf(LogText(), "!Warning: Sound Manager: Loading failed:\"") - before, c.warnings);
        // Closes the device inside the loop, because the next case calls Init again and TearDown
        // runs only once.
        BASS_Free();
    }
}

TEST_F(SoundManagerTest, ListTakesEverySiblingAsChannelOrSound)
{
    AddSound("resources/music/level.wav");
    // Element names do not matter, only position and attributes: Group serves as a channel and
    // Clip as a sound. Intro and Note have no attributes and must not stop the elements after them
    // from loading.
    WriteList(R"(<SoundsList>
        <Intro/>
        <Channel Name="Music"><Note/><Sound Name="m" File="resources\music\level.wav"/><Clip Name="c" File="resources//MUSIC//Level.wav"/></Channel>
        <Group Name="Voice"><Sound Name="v" File="resources\music\missing.wav"/><Sound Name="w" File="resources\music\level.wav"/></Group>
    </SoundsList>)");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    EXPECT_EQ(sounds.LoadSoundsList(), 0);
    EXPECT_NE(sounds.GetSound("m", "Music"), 0u);
    // The list spells this path with doubled slashes and other letter case, and it still finds
    // resources/music/level.wav.
    EXPECT_NE(sounds.GetSound("c", "Music"), 0u);
    // The missing file leaves v without a handle, but w, which follows it in the same channel, is
    // loaded.
    EXPECT_EQ(sounds.GetSound("v", "Voice"), 0u);
    EXPECT_NE(sounds.GetSound("w", "Voice"), 0u);
    EXPECT_EQ(sounds.GetSound("", "Intro"), 0u);
    EXPECT_NE(LogText().find("!Warning: Sound Manager: Loading failed:\"resources\\music\\missing.wav\n"), std::string::npos);
}

TEST_F(SoundManagerTest, LoadSoundResultsAndFilesOfFailedStreamsAreClosed)
{
    AddSound("resources/music/level.wav");
    AddSound("resources/music/damaged.ogg", "damaged.ogg");
    AddSound("resources/music/notes.txt", "not_sound.txt");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);

    EXPECT_EQ(sounds.LoadSound("resources/music/level.wav", "a", "Sound"), 0);
    const HSTREAM first = sounds.GetSound("a", "Sound");
    // A name already used in the channel is refused and the first stream keeps its handle; the
    // same name in another channel is accepted.
    EXPECT_EQ(sounds.LoadSound("resources/music/level.wav", "a", "Sound"), SoundManager::kNameTaken);
    EXPECT_EQ(sounds.GetSound("a", "Sound"), first);
    EXPECT_EQ(sounds.LoadSound("resources/music/level.wav", "a", "Voice"), 0);
    EXPECT_NE(sounds.LoadSound("resources/music/missing.wav", "b", "Sound"), 0);

    // Counted after the successful loads, whose streams may keep their files open.
    const size_t openBefore = OpenFileCount();
    // Two failing loads in each of 20 rounds: if each left its file open, the count would rise by
    // 40.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(sounds.LoadSound("resources/music/damaged.ogg", "d", "Sound"), BASS_ERROR_FILEFORM);
        EXPECT_EQ(sounds.LoadSound("resources/music/notes.txt", "t", "Sound"), BASS_ERROR_FILEFORM);
    }
    EXPECT_EQ(OpenFileCount(), openBefore);
    EXPECT_EQ(sounds.GetSound("d", "Sound"), 0u);
}

TEST_F(SoundManagerTest, PerSoundOperationsOnTheMixer)
{
    AddSound("resources/music/level.wav");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    LoadLooping(sounds, "Sound", {"a"});

    struct Step {
        const char* what;
        int result;
        int expected;
    };
    // The initialisers run in the order written, so these calls act on the same sound one after
    // another, and the loop below only compares results already stored. The order matters: the
    // sound is started before it is faded, and stopped last.
    const Step steps[] = {
        {"play unknown sound", sounds.Play("nope", "Sound"), BASS_ERROR_HANDLE},
        {"play in unknown channel", sounds.Play("a", "Nope"), BASS_ERROR_HANDLE},
        {"stop unknown", sounds.Stop("nope", "Sound"), BASS_ERROR_HANDLE},
        {"fade in unknown", sounds.FadeIn("nope", "Sound", 100, 1.0f), BASS_ERROR_HANDLE},
        {"fade out unknown", sounds.FadeOut("nope", "Sound", 100), BASS_ERROR_HANDLE},
        {"loop unknown", sounds.SetLoop("nope", "Sound", true), BASS_ERROR_HANDLE},
        {"play", sounds.Play("a", "Sound"), 0},
        {"play again", sounds.Play("a", "Sound"), 0},
        {"play from start", sounds.PlayFromStart("a", "Sound"), 0},
        {"fade in", sounds.FadeIn("a", "Sound", 5000, 0.8f), 0},
        {"fade out", sounds.FadeOut("a", "Sound", 5000), 0},
        {"loop off", sounds.SetLoop("a", "Sound", false), 0},
        {"stop", sounds.Stop("a", "Sound"), 0},
    };
    for (const Step& step : steps)
        EXPECT_EQ(step.result, step.expected) << step.what;
    // Reflects the state after the last row, the stop.
    EXPECT_FALSE(sounds.IsPlaying("a", "Sound"));
}

TEST_F(SoundManagerTest, FadeInStartsFromSilence)
{
    AddSound("resources/music/level.wav");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    LoadLooping(sounds, "Music", {"m"});
    // The fade takes 60 seconds so that the volume read right after it is still close to zero. At
    // an even rate it would need 6 seconds to reach 0.1, which leaves room for a slow machine.
    ASSERT_EQ(sounds.FadeIn("m", "Music", 60000, 1.0f), 0);
    EXPECT_LT(sounds.GetChannelVolume("Music"), 0.1f);
    // A fade of length 0 has to be at its target at once, so the exact value can be compared.
    ASSERT_EQ(sounds.FadeInChannel("Music", 0.5f, 0), 0);
    EXPECT_EQ(sounds.GetChannelVolume("Music"), 0.5f);
}

TEST_F(SoundManagerTest, ChannelOperations)
{
    AddSound("resources/music/level.wav");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    LoadLooping(sounds, "Music", {"a", "b", "c"});

    // Pause and resume touch exactly the sounds that were playing.
    ASSERT_EQ(sounds.Play("a", "Music"), 0);
    // b is left out on purpose: it shows whether pausing and resuming spare a sound that was not
    // playing.
    ASSERT_EQ(sounds.Play("c", "Music"), 0);
    EXPECT_EQ(sounds.PauseChannel("Music"), 0);
    EXPECT_EQ(BASS_ChannelIsActive(sounds.GetSound("a", "Music")), BASS_ACTIVE_PAUSED);
    // b was never started, so it must stay stopped and not become paused, or the resume below
    // would start it.
    EXPECT_EQ(BASS_ChannelIsActive(sounds.GetSound("b", "Music")), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(sounds.ResumeChannel("Music"), 0);
    EXPECT_TRUE(sounds.IsPlaying("a", "Music"));
    EXPECT_FALSE(sounds.IsPlaying("b", "Music"));
    EXPECT_TRUE(sounds.IsPlaying("c", "Music"));

    // Clearing the loop flag reaches every sound, not only the first.
    EXPECT_EQ(sounds.SetChannelLoop(false, "Music"), 0);
    // With a mask of 0, BASS_ChannelFlags changes nothing and returns the current flags.
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(BASS_ChannelFlags(sounds.GetSound(name, "Music"), 0, 0), 0u) << name;
    EXPECT_EQ(sounds.SetChannelLoop(true, "Music"), 0);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(BASS_ChannelFlags(sounds.GetSound(name, "Music"), 0, 0), BASS_SAMPLE_LOOP) << name;

    EXPECT_EQ(sounds.SetChannelVolume(0.4f, "Music"), 0);
    EXPECT_FLOAT_EQ(sounds.GetChannelVolume("Music"), 0.4f);
    // Unlike ResumeChannel, this starts all the sounds of the channel, so b plays now too.
    EXPECT_EQ(sounds.PlayChannelFromStart("Music"), 0);
    EXPECT_TRUE(sounds.IsPlaying("b", "Music"));
    EXPECT_EQ(sounds.FadeOutChannel("Music", 5000), 0);
    // Stops the sounds while the 5 second fade is still running.
    EXPECT_EQ(sounds.StopChannel("Music"), 0);
    EXPECT_FALSE(sounds.IsPlaying("a", "Music"));
    // Playing the channel after a stop starts its sounds again.
    EXPECT_EQ(sounds.PlayChannel("Music"), 0);
    EXPECT_TRUE(sounds.IsPlaying("c", "Music"));

    // A channel no sound was loaded into.
    const int unknown[] = {
        sounds.PlayChannel("Menu"),        sounds.PlayChannelFromStart("Menu"), sounds.ResumeChannel("Menu"),
        sounds.PauseChannel("Menu"),       sounds.StopChannel("Menu"),          sounds.FadeInChannel("Menu", 1.0f, 10),
        sounds.FadeOutChannel("Menu", 10), sounds.SetChannelVolume(1.0f, "Menu"), sounds.SetChannelLoop(true, "Menu"),
    };
    // Channel operations report an unknown channel as kNoChannel, whereas the operations on a
    // single sound answer BASS_ERROR_HANDLE for it.
    for (int result : unknown)
        EXPECT_EQ(result, SoundManager::kNoChannel);
    EXPECT_EQ(sounds.GetChannelVolume("Menu"), -1.0f);
}

TEST_F(SoundManagerTest, SameNameInTwoChannelsPlaysOnlyTheNamedChannel)
{
    AddSound("resources/music/level.wav");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    // The same name and file are loaded into both channels, so only the channel argument tells the
    // two sounds apart.
    LoadLooping(sounds, "Sound", {"item_found"});
    LoadLooping(sounds, "Voice", {"item_found"});
    ASSERT_EQ(sounds.Play("item_found", "Sound"), 0);
    EXPECT_TRUE(sounds.IsPlaying("item_found", "Sound"));
    EXPECT_FALSE(sounds.IsPlaying("item_found", "Voice"));
}

TEST_F(SoundManagerTest, ArchivedSoundsAreReadOnTheMixerThread)
{
    // The archive stays with the process's reader, so its names are kept
    // apart from every other test's files.
    folder_.Write("resources/archived.pak",
                  BuildPak({{"resources\\music\\archived\\packed.wav", Fixture(kLevel), 0},
                            {"resources\\music\\archived\\tone.ogg", Fixture("tone_mono_44100.ogg"), 0}},
                           GetPakInterface()->key));
    // The archive was built with the reader's own key, so its entries can be decoded. Neither
    // sound is written as a loose file, so a handle can only come from the archive.
    ASSERT_TRUE(GetPakInterface()->AddArchive(folder_.Path() + "resources/archived.pak"));
    WriteList(R"(<SoundsList><Channel Name="Sound">)"
              R"(<Sound Name="packed" File="resources\music\archived\packed.wav"/>)"
              R"(<Sound Name="tone" File="resources\music\archived\tone.ogg"/></Channel></SoundsList>)");

    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    ASSERT_EQ(sounds.LoadSoundsList(), 0);
    for (const char* name : {"packed", "tone"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(sounds.GetSound(name, "Sound"), 0u);
        // The sounds are not looped here, unlike in the other playing tests, so they come to an
        // end by themselves.
        ASSERT_EQ(sounds.PlayFromStart(name, "Sound"), 0);
        EXPECT_TRUE(WaitUntilSilent(sounds, name, "Sound"));  // played to its end by the output thread
    }
}

TEST_F(SoundManagerTest, SampleGameListLoadsEverySound)
{
    // Uses the sample game's own files from the source tree instead of the temporary folder;
    // TearDown restores the previous folder.
    os::SetProgramFolder(std::string(OSTREL_SOURCE_DIR) + "/");
    SoundManager sounds;
    ASSERT_EQ(sounds.Init(nullptr), 0);
    const int before = CountOf(LogText(), "Sound Manager: Loading failed");
    ASSERT_EQ(sounds.LoadSoundsList(), 0);
    // LoadSoundsList returns 0 even when sounds fail, so the unchanged count is what shows that
    // each entry was loaded.
    EXPECT_EQ(CountOf(LogText(), "Sound Manager: Loading failed"), before);
    // Names that must exist in the Sound channel. The result code would not reveal a missing one,
    // as an absent entry writes no warning either.
    for (const char* name : {"button_click", "button_target", "minigame_select", "minigame_rotate", "minigame_complete",
                             "item_found", "hoitem_found", "item_set_active", "item_reset_active", "diary_flip_page",
                             "hint_done", "hint_charge", "hint_activate", "hint_deactivate", "GH_OwlSound",
                             "JP_Jar_TLSound", "MGJarPlaceError"})
        EXPECT_NE(sounds.GetSound(name, "Sound"), 0u) << name;
    EXPECT_NE(sounds.GetSound("Menu", "Menu"), 0u);
    EXPECT_NE(sounds.GetSound("tmpPhrase", "Voice"), 0u);
    // An unknown channel would give -1, so this shows that at least one sound was loaded into
    // Music.
    EXPECT_GE(sounds.GetChannelVolume("Music"), 0.0f);
}

}  // namespace
