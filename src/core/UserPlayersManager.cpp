#include "core/UserPlayersManager.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SerializationXmlReader.h"
#include "core/TextUtils.h"
#include "core/VarDatabase.h"
#include "engine/IND_Window.h"
#include "os/AtomicFile.h"
#include "os/FileAside.h"
#include "os/RegularFile.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/version.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kArchiveRoot = "cPManager";
// A player's saved game is its id with this ending, in the per-user folder.
const std::string kSavedGameEnding = ".xml";

// The names of the other files of the per-user folder that end in ".xml",
// as a player's saved game file would.
constexpr const wchar_t* kReservedIds[] = {L"users", L"SaveActiveStateGame"};

bool EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), CharEqualNoCase);
}

void KeepDamagedFile(const std::string& path, const std::string& reason)
{
    const std::string aside = os::MoveFileAside(path);
    DebugLog* log = DebugLog::Instance();
    if (aside.empty())
        log->Warning("Players: " + path + " cannot be read (" + reason + ") nor moved aside; starting without players");
    else
        log->Warning("Players: " + path + " cannot be read (" + reason + "); kept as " + aside +
                     ", starting without players");
}

// One player as the archive holds it: the library's form of a shared pointer
// (class version 1, never tracked) around a plain pointer.
struct PlayerPointer {
    UserPlayer* px = nullptr;

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        archive& boost::serialization::make_nvp("px", px);
    }
};

// The profiles file read back with plain pointers, so that a failed read can
// have the archive delete every player it made: players handed to shared
// pointers could not be taken back from them.
struct ProfilesReadBack {
    std::map<std::wstring, PlayerPointer> players;
    PlayerPointer active;

    template <class Archive>
    void serialize(Archive& archive, unsigned int)
    {
        archive& boost::serialization::make_nvp("mPlayers", players);
        archive& boost::serialization::make_nvp("mActivePlayer", active);
    }
};

}  // namespace

BOOST_CLASS_VERSION(PlayerPointer, 1)
BOOST_CLASS_TRACKING(PlayerPointer, boost::serialization::track_never)

UserPlayersManager* UserPlayersManager::Instance()
{
    static UserPlayersManager store;
    return &store;
}

UserPlayersManager::UserPlayersManager() : defaultPlayer_(std::make_shared<UserPlayer>(L"SystemDefault"))
{
    const VarDatabase* vars = VarDatabase::Instance();
    defaultPlayer_->SetFullScreen(vars->GetVal("OptionsFulllScreen", 1) != 0);
    defaultPlayer_->SetMusicVolume(vars->GetVal("OptionsMusicVolume", 75) / 100.0f);
    defaultPlayer_->SetSoundVolume(vars->GetVal("OptionsSoundVolume", 75) / 100.0f);
}

void UserPlayersManager::Connect(const PlayerProfileHooks& hooks)
{
    // The players share this one object, so they all see the change.
    *hooks_ = hooks;
}

void UserPlayersManager::ConnectPlayers()
{
    for (const auto& entry : mPlayers)
        entry.second->SetHooks(hooks_);
}

bool UserPlayersManager::IsReserved(const std::wstring& name, const std::wstring& id)
{
    for (const wchar_t* reserved : kReservedIds) {
        if (EqualNoCase(name, reserved) || EqualNoCase(id, reserved))
            return true;
    }
    return false;
}

bool UserPlayersManager::IsTaken(const std::wstring& name, const std::wstring& id) const
{
    for (const auto& [playerName, player] : mPlayers) {
        if (EqualNoCase(name, playerName) || EqualNoCase(id, player->GetId()))
            return true;
    }
    return false;
}

std::wstring UserPlayersManager::TrimName(const std::wstring& name)
{
    // Unicode's white space and the zero-width spaces, whatever the locale
    // calls a space: a name of them alone would show blank.
    const auto isSpace = [](wchar_t c) {
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
               c == 0x3000 || c == 0xFEFF;
    };
    const auto first = std::find_if_not(name.begin(), name.end(), isSpace);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), isSpace).base();
    return first < last ? std::wstring(first, last) : std::wstring();
}

UserPlayersManager::NameRefusal UserPlayersManager::CheckNewName(const std::wstring& typed) const
{
    const std::wstring name = TrimName(typed);
    if (name.empty())
        return NameRefusal::Empty;
    const std::wstring id = MakeFileSafeName(name, false);
    if (IsReserved(name, id))
        return NameRefusal::Reserved;
    if (IsTaken(name, id))
        return NameRefusal::Taken;
    try {
        if (WideToUtf8(id).size() + kSavedGameEnding.size() > os::kMaxAtomicFileNameBytes)
            return NameRefusal::TooLong;
    } catch (const ConversionError&) {
        return NameRefusal::Unusable;
    }
    if (static_cast<int>(mPlayers.size()) >= GetPlayersMax())
        return NameRefusal::Full;
    return NameRefusal::None;
}

bool UserPlayersManager::AddPlayer(const std::wstring& typed)
{
    if (CheckNewName(typed) != NameRefusal::None)
        return false;
    const std::wstring name = TrimName(typed);
    auto player = std::make_shared<UserPlayer>(name);
    player->SetHooks(hooks_);
    mPlayers[name] = player;
    const bool first = !mActivePlayer;
    if (first) {
        player->CopyOptions(*defaultPlayer_);
        mActivePlayer = player;
    } else {
        player->CopyOptions(*mActivePlayer);
    }
    for (const std::string& page : pagesSeen_)
        player->AddDiaryPage(page);
    if (first) {
        for (const std::string& page : pagesForFirstPlayer_)
            player->AddDiaryPage(page);
        pagesForFirstPlayer_.clear();
    }
    return true;
}

bool UserPlayersManager::RemovePlayer(const std::wstring& name)
{
    const auto found = mPlayers.find(name);
    if (found == mPlayers.end() || found->second == mActivePlayer)
        return false;
    mPlayers.erase(found);
    return true;
}

int UserPlayersManager::GetPlayersMax() const
{
    return VarDatabase::Instance()->GetVal("PlayersMax", 9);
}

void UserPlayersManager::AddDiaryPage(const std::string& pageId)
{
    if (std::find(pagesSeen_.begin(), pagesSeen_.end(), pageId) != pagesSeen_.end())
        return;
    pagesSeen_.push_back(pageId);
    for (const auto& entry : mPlayers)
        entry.second->AddDiaryPage(pageId);
}

void UserPlayersManager::AddActivePlayerDiaryPage(const std::string& pageId)
{
    if (mActivePlayer)
        mActivePlayer->AddDiaryPage(pageId);
    else
        pagesForFirstPlayer_.push_back(pageId);
}

std::shared_ptr<UserPlayer> UserPlayersManager::GetPlayer(const std::wstring& name) const
{
    const auto found = mPlayers.find(name);
    return found == mPlayers.end() ? nullptr : found->second;
}

bool UserPlayersManager::SetActivePlayer(const std::wstring& name)
{
    std::shared_ptr<UserPlayer> player = GetPlayer(name);
    if (!player)
        return false;
    mActivePlayer = std::move(player);
    pagesForFirstPlayer_.clear();
    return true;
}

UserPlayer* UserPlayersManager::GetCurrentPlayer()
{
    return mActivePlayer ? mActivePlayer.get() : defaultPlayer_.get();
}

// The store is written as these two members of the library's own forms; it is
// read back through ProfilesReadBack.
template <class Archive>
void UserPlayersManager::serialize(Archive& archive, unsigned int)
{
    archive& boost::serialization::make_nvp("mPlayers", mPlayers);
    archive& boost::serialization::make_nvp("mActivePlayer", mActivePlayer);
}

void UserPlayersManager::ReadProfiles(const std::string& text)
{
    ProfilesReadBack read;
    // Each object the reader made gets one owner, however often it was named;
    // a read that fails part way leaves the players in the list to these
    // owners, which free them (the reader frees any other).
    std::map<UserPlayer*, std::shared_ptr<UserPlayer>> owners;
    auto own = [&owners](UserPlayer* player) {
        std::shared_ptr<UserPlayer>& owner = owners[player];
        if (player && !owner)
            owner.reset(player);
        return owner;
    };
    try {
        SerializationXmlReader archive(text);
        // Profiles older than the item group take the quest's current one; a
        // quest not yet connected starts with the setting.
        QuestHOItemGroup* quest = hooks_->hoItemGroup;
        ProfileReadContext& context = archive.get_helper<ProfileReadContext>(ProfileReadContext::Key());
        context.olderHOItemGroupID =
            quest ? quest->GetHOItemGroup() : VarDatabase::Instance()->GetText("HOItemGroupID", "1");
        archive >> boost::serialization::make_nvp(kArchiveRoot, read);
        archive.Finish();
        for (const auto& entry : read.players) {
            if (!entry.second.px)
                throw ArchiveDamaged("a player without profile");
        }
    } catch (...) {
        for (const auto& entry : read.players)
            own(entry.second.px);
        throw;
    }
    for (const auto& [name, player] : read.players)
        mPlayers[name] = own(player.px);
    mActivePlayer = own(read.active.px);
}

void UserPlayersManager::Load(const std::string& userFolder)
{
    const std::string path = userFolder + kProfilesFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    mPlayers.clear();
    mActivePlayer.reset();
    std::string text;
    // A folder (or anything else) in the file's place would fail every save
    // too: it is kept aside like a damaged file.
    if (!os::ReadRegularFile(path, text)) {
        KeepDamagedFile(path, "not a readable file");
        return;
    }
    try {
        ReadProfiles(text);
    } catch (const std::exception& error) {
        mPlayers.clear();
        mActivePlayer.reset();
        KeepDamagedFile(path, error.what());
        return;
    }
    ConnectPlayers();
}

bool UserPlayersManager::Save(const std::string& userFolder)
{
    const bool saved = WriteProfiles(userFolder);
    if (!saved && hooks_->saveFailures)
        hooks_->saveFailures->OnPlayerSaveFailed();
    return saved;
}

bool UserPlayersManager::WriteProfiles(const std::string& userFolder)
{
    const std::string path = userFolder + kProfilesFile;
    std::ostringstream text;
    bool gameSaved = true;
    try {
        if (mActivePlayer) {
            const CIndieLib* engine = CIndieLib::Instance();
            if (engine->Window)
                mActivePlayer->SetFullScreen(engine->Window->IsFullScreen());
            if (PlayerGameStateSaver* gameState = hooks_->gameState) {
                const std::string statePath = userFolder + WideToUtf8(mActivePlayer->GetId()) + kSavedGameEnding;
                // A game that was not written is not the player's last save:
                // the next start would find nothing there, or an older game.
                gameSaved = gameState->SaveActiveState(statePath);
                if (gameSaved)
                    mActivePlayer->SetLastSave(statePath);
            }
        }
        boost::archive::xml_oarchive archive(text);
        archive << boost::serialization::make_nvp(kArchiveRoot, static_cast<const UserPlayersManager&>(*this));
    } catch (const std::exception& error) {
        DebugLog::Instance()->Warning("Players: " + path + " not saved (" + error.what() + ")");
        return false;
    }
    if (!os::ReplaceFileAtomically(path, text.str())) {
        DebugLog::Instance()->Warning("Players: " + path + " not saved");
        return false;
    }
    return gameSaved;
}
