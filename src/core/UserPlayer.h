#pragma once
#include "core/PlayerProfileHooks.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include <memory>
#include <string>
#include <vector>

class UserPlayer;

// What reading "users.xml" shares with the players it reads, as the archive's
// helper under Key(): the item group that profiles of older files (which lack
// it) take, and the players whose names are no UTF-8 text, which the store
// leaves out.
struct ProfileReadContext {
    std::string olderHOItemGroupID;
    std::vector<const UserPlayer*> unreadableNames;

    // The address the reader keeps it under.
    static void* Key();
};

// One player's profile: the name, its file-safe id (which names the player's
// saved game file), the options, the diary pages found so far, the
// hidden-object item group, the tutorial switch and the last saved state.
// Main thread only; windows built by the loading thread read it while they
// are constructed.
class UserPlayer {
public:
    // The id is the name made file-safe (dots kept); the item group is the
    // text setting "HOItemGroupID". The options are copied in by the store.
    explicit UserPlayer(const std::wstring& name);

    // The modules above core this player tells of its changes; shared with
    // the store, which fills them in when the program connects them.
    void SetHooks(std::shared_ptr<const PlayerProfileHooks> hooks) { hooks_ = std::move(hooks); }

    // Makes the page current; a page new to the player is appended and the
    // search bar told.
    void AddDiaryPage(const std::string& pageId);
    // The page if the player has it, else the last one; nothing without pages.
    void SelectDiaryPage(const std::string& pageId);
    // -1 without pages; else the current page's index, or the number of pages
    // when the current page is not among them.
    int GetDiaryPageIndex() const;
    // Forgets the pages, the current page and the last saved state.
    void ResetProgress();
    // A new game: the tutorial goes off, the item groups 1 to 3 take turns
    // (the quest follows while it is in hidden-object mode 1), and the
    // progress is reset.
    void NextHOItemGroup();
    // Full screen and both volumes.
    void CopyOptions(const UserPlayer& other);
    // Switches the screen mode when the window's differs from the player's
    // (the player then takes the window's resulting mode) and sets the
    // "Sound" channel's volume; the callers set the music volume. False when
    // the screen could not be switched.
    bool ApplyOptions();

    const std::wstring& GetName() const { return mName; }
    const std::wstring& GetId() const { return mId; }
    // The store gives a player read from a file a new id when the one read
    // cannot name the player's saved game.
    void SetId(const std::wstring& id) { mId = id; }
    const std::string& GetLastSave() const { return mLastSave; }
    void SetLastSave(const std::string& path) { mLastSave = path; }
    // True when the last save names a file that exists (not a folder): a
    // game starts from it, else afresh.
    bool HasSavedGame() const;
    const std::vector<std::string>& GetDiaryPages() const { return mDiaryPages; }
    const std::string& GetCurrentDiaryPage() const { return mCurrentDiaryPage; }
    bool IsFullScreen() const { return mFullScreen; }
    void SetFullScreen(bool fullScreen) { mFullScreen = fullScreen; }
    // Volumes run from 0.0 to 1.0.
    float GetMusicVolume() const { return mMusicVol; }
    void SetMusicVolume(float volume) { mMusicVol = volume; }
    float GetSoundVolume() const { return mSoundVol; }
    void SetSoundVolume(float volume) { mSoundVol = volume; }
    bool IsTutorialEnabled() const { return mTutorialEnable; }
    const std::string& GetHOItemGroupID() const { return mHOItemGroupID; }

private:
    friend class boost::serialization::access;
    UserPlayer() = default;

    template <class Archive>
    void save(Archive& archive, unsigned int version) const;
    template <class Archive>
    void load(Archive& archive, unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::wstring mName;
    std::wstring mId;
    std::string mLastSave;
    std::vector<std::string> mDiaryPages;
    std::string mCurrentDiaryPage;
    bool mFullScreen = false;
    float mMusicVol = 0.75f;
    float mSoundVol = 0.75f;
    bool mTutorialEnable = true;
    std::string mHOItemGroupID;

    std::shared_ptr<const PlayerProfileHooks> hooks_;
};

// Version 2 added the tutorial switch and the hidden-object item group.
BOOST_CLASS_VERSION(UserPlayer, 2)
