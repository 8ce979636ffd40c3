#include "core/UserPlayer.h"

#include "core/CIndieLib.h"
#include "core/SerializationXmlReader.h"
#include "core/SoundManager.h"
#include "core/TextUtils.h"
#include "core/VarDatabase.h"
#include "engine/IND_Window.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <filesystem>

namespace {

// The hidden-object item groups that new games take in turn.
constexpr int kLastHOItemGroup = 3;

// Reads a list of texts written in the library's own list form (a count, an
// item version, the items), one item at a time: a damaged count must not size
// the list before its items are there, as the library's own reader does.
struct TextListReader {
    std::vector<std::string>* texts = nullptr;

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        boost::serialization::collection_size_type count;
        archive >> boost::serialization::make_nvp("count", count);
        boost::serialization::item_version_type itemVersion(0);
        if (boost::serialization::library_version_type(3) < archive.get_library_version())
            archive >> boost::serialization::make_nvp("item_version", itemVersion);
        texts->clear();
        for (std::size_t i = 0; i < count; ++i) {
            std::string text;
            archive >> boost::serialization::make_nvp("item", text);
            texts->push_back(std::move(text));
        }
    }
};

}  // namespace

void* ProfileReadContext::Key()
{
    static char key;
    return &key;
}

UserPlayer::UserPlayer(const std::wstring& name)
    : mName(name),
      mId(MakeFileSafeName(name, false)),
      mHOItemGroupID(VarDatabase::Instance()->GetText("HOItemGroupID", "1"))
{
}

void UserPlayer::AddDiaryPage(const std::string& pageId)
{
    mCurrentDiaryPage = pageId;
    if (std::find(mDiaryPages.begin(), mDiaryPages.end(), pageId) != mDiaryPages.end())
        return;
    mDiaryPages.push_back(pageId);
    if (hooks_ && hooks_->diaryPages)
        hooks_->diaryPages->OnDiaryPageAdded(pageId);
}

void UserPlayer::SelectDiaryPage(const std::string& pageId)
{
    if (mDiaryPages.empty())
        return;
    const bool has = std::find(mDiaryPages.begin(), mDiaryPages.end(), pageId) != mDiaryPages.end();
    mCurrentDiaryPage = has ? pageId : mDiaryPages.back();
}

int UserPlayer::GetDiaryPageIndex() const
{
    if (mDiaryPages.empty())
        return -1;
    return static_cast<int>(std::find(mDiaryPages.begin(), mDiaryPages.end(), mCurrentDiaryPage) -
                            mDiaryPages.begin());
}

bool UserPlayer::HasSavedGame() const
{
    std::error_code error;
    return !mLastSave.empty() && std::filesystem::is_regular_file(mLastSave, error);
}

void UserPlayer::ResetProgress()
{
    mDiaryPages.clear();
    mCurrentDiaryPage.clear();
    mLastSave.clear();
}

void UserPlayer::NextHOItemGroup()
{
    mTutorialEnable = false;
    int group = CTextToInt(mHOItemGroupID.c_str());
    if (group > 0) {
        group = group + 1 > kLastHOItemGroup ? 1 : group + 1;
        mHOItemGroupID = std::to_string(group);
        QuestHOItemGroup* quest = hooks_ ? hooks_->hoItemGroup : nullptr;
        if (quest && quest->GetHOMode() == 1)
            quest->SetHOItemGroup(mHOItemGroupID);
    }
    ResetProgress();
}

void UserPlayer::CopyOptions(const UserPlayer& other)
{
    mFullScreen = other.mFullScreen;
    mMusicVol = other.mMusicVol;
    mSoundVol = other.mSoundVol;
}

bool UserPlayer::ApplyOptions()
{
    bool applied = true;
    CIndieLib* engine = CIndieLib::Instance();
    if (engine->Window && engine->Window->IsFullScreen() != mFullScreen) {
        // The wrapper sizes the window itself: the desktop for full screen,
        // the logical screen for a window.
        applied = engine->ResetScreen(1024, 768, mFullScreen);
        mFullScreen = engine->Window->IsFullScreen();
        engine->SetFullScreen(mFullScreen);
    }
    SoundManager::Instance()->SetChannelVolume(mSoundVol, "Sound");
    return applied;
}

template <class Archive>
void UserPlayer::save(Archive& archive, unsigned int) const
{
    using boost::serialization::make_nvp;
    archive << make_nvp("mName", mName) << make_nvp("mId", mId) << make_nvp("mLastSave", mLastSave)
            << make_nvp("mFullScreen", mFullScreen) << make_nvp("mMusicVol", mMusicVol)
            << make_nvp("mSoundVol", mSoundVol) << make_nvp("mTutorialEnable", mTutorialEnable)
            << make_nvp("mHOItemGroupID", mHOItemGroupID) << make_nvp("mDiaryPages", mDiaryPages)
            << make_nvp("mCurrentDiaryPage", mCurrentDiaryPage);
}

template <class Archive>
void UserPlayer::load(Archive& archive, unsigned int version)
{
    using boost::serialization::make_nvp;
    ProfileReadContext& context = archive.template get_helper<ProfileReadContext>(ProfileReadContext::Key());
    // A newer program's profile may hold fields this one cannot place.
    if (version > 2)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
    // The name and the id are UTF-8 on disk, as the writer makes of wide
    // texts; read as written, so that one player's bad text costs only that
    // player: a name the store leaves out, an id it makes anew.
    std::string name;
    std::string id;
    archive >> make_nvp("mName", name) >> make_nvp("mId", id) >> make_nvp("mLastSave", mLastSave) >>
        make_nvp("mFullScreen", mFullScreen) >> make_nvp("mMusicVol", mMusicVol) >> make_nvp("mSoundVol", mSoundVol);
    if (!TryUtf8ToWide(name, mName))
        context.unreadableNames.push_back(this);
    if (!TryUtf8ToWide(id, mId))
        mId.clear();
    if (version >= 2) {
        archive >> make_nvp("mTutorialEnable", mTutorialEnable) >> make_nvp("mHOItemGroupID", mHOItemGroupID);
    } else {
        mTutorialEnable = true;
        mHOItemGroupID = context.olderHOItemGroupID;
    }
    TextListReader pages{&mDiaryPages};
    archive >> make_nvp("mDiaryPages", pages) >> make_nvp("mCurrentDiaryPage", mCurrentDiaryPage);
}

template void UserPlayer::save(boost::archive::xml_oarchive&, unsigned int) const;
template void UserPlayer::load(SerializationXmlReader&, unsigned int);
