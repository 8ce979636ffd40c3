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
// as a player's saved game file would: the profiles, the working state, and
// the developer mode's state when no file dialog is installed.
constexpr const wchar_t* kReservedIds[] = {L"users", L"SaveActiveStateGame", L"devstate"};

bool EqualNoCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), CharEqualNoCase);
}

bool IsReservedText(const std::wstring& text)
{
    return std::any_of(std::begin(kReservedIds), std::end(kReservedIds),
                       [&text](const wchar_t* reserved) { return EqualNoCase(text, reserved); });
}

// An id of the kind a new name gets: the file-safe form of a name (so of
// itself), which can name no file outside the folder, nor another file of it.
bool IsPlayerFileId(const std::wstring& id)
{
    return MakeFileSafeName(id, false) == id && !IsReservedText(id);
}

// Text from the profiles file as a log line can hold it: control bytes, and
// every byte beyond ASCII when the text is no UTF-8, as \xNN.
std::string TextForLog(const std::string& text)
{
    std::wstring wide;
    const bool utf8 = TryUtf8ToWide(text, wide);
    std::string shown;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80)) {
            shown += "\\x";
            shown += "0123456789ABCDEF"[byte >> 4];
            shown += "0123456789ABCDEF"[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string TextForLog(const std::wstring& text)
{
    return TextForLog(WideToUtf8(text));
}

// The next save writes only the players kept: the file as read stays whole
// beside it.
void ReportLeftOut(const std::string& path, const std::vector<std::string>& leftOut)
{
    DebugLog* log = DebugLog::Instance();
    for (const std::string& line : leftOut)
        log->Warning("Players: " + path + ": " + line);
    const std::string copy = os::CopyFileAside(path);
    if (copy.empty())
        log->Warning("Players: " + path + " could not be copied aside as read");
    else
        log->Warning("Players: " + path + " as read is kept as " + copy);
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
// pointers could not be taken back from them. The map of players is read in
// its library form as a list of name and player, the names as written, so
// that a name given twice or not in UTF-8 costs only its own entry.
struct ProfilesReadBack {
    std::vector<std::pair<std::string, PlayerPointer>> players;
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
    return IsReservedText(name) || IsReservedText(id);
}

bool UserPlayersManager::IsTaken(const std::wstring& name, const std::wstring& id) const
{
    return HasPlayerWithId(id) || std::any_of(mPlayers.begin(), mPlayers.end(), [&name](const auto& entry) {
               return EqualNoCase(name, entry.first);
           });
}

bool UserPlayersManager::HasPlayerWithId(const std::wstring& id) const
{
    return std::any_of(mPlayers.begin(), mPlayers.end(),
                       [&id](const auto& entry) { return EqualNoCase(id, entry.second->GetId()); });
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
    if (DrawsNothing(name))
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
    newPlayers_.insert(player.get());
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
    removedIds_.push_back(found->second->GetId());
    newPlayers_.erase(found->second.get());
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

std::vector<std::string> UserPlayersManager::ReadProfiles(const std::string& text)
{
    ProfilesReadBack read;
    // Each object the reader made gets one owner, however often it was named;
    // a read that fails part way leaves the players in the list to these
    // owners, which free them (the reader frees any other). Players left out
    // end with their owners.
    std::map<UserPlayer*, std::shared_ptr<UserPlayer>> owners;
    auto own = [&owners](UserPlayer* player) {
        std::shared_ptr<UserPlayer>& owner = owners[player];
        if (player && !owner)
            owner.reset(player);
        return owner;
    };
    std::vector<const UserPlayer*> unreadableNames;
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
        unreadableNames = context.unreadableNames;
    } catch (...) {
        for (const auto& entry : read.players)
            own(entry.second.px);
        throw;
    }

    std::vector<std::string> leftOut;
    bool activeLeftOut = false;
    // The player kept under the name of an active player left out.
    std::shared_ptr<UserPlayer> activeNamesake;
    for (size_t i = 0; i < read.players.size(); ++i) {
        const auto& [written, pointer] = read.players[i];
        std::shared_ptr<UserPlayer> player = own(pointer.px);
        std::wstring name;
        const bool readable = TryUtf8ToWide(written, name) && std::find(unreadableNames.begin(), unreadableNames.end(),
                                                                   player.get()) == unreadableNames.end();
        std::string why;
        if (!readable)
            why = "its name is not UTF-8";
        else if (!mPlayers.emplace(name, player).second)
            why = "a player before it has that name";
        else
            continue;
        leftOut.push_back("player " + std::to_string(i + 1) + " of " + std::to_string(read.players.size()) + " \"" +
                          TextForLog(written) + "\" is left out: " + why);
        if (player.get() == read.active.px) {
            activeLeftOut = true;
            activeNamesake = readable ? GetPlayer(name) : nullptr;
        }
    }
    if (!activeLeftOut) {
        mActivePlayer = own(read.active.px);
        return leftOut;
    }
    // Some player must be active: the main menu offers the players window
    // only to an active player, and only an active player's game is saved.
    mActivePlayer = activeNamesake;
    if (!mActivePlayer && !mPlayers.empty())
        mActivePlayer = mPlayers.begin()->second;
    leftOut.push_back("the active player was left out; " +
                      (mActivePlayer ? "\"" + TextForLog(mActivePlayer->GetName()) + "\" is active now"
                                     : std::string("no player is active now")));
    return leftOut;
}

std::wstring UserPlayersManager::MakeIdAnew(const std::wstring& name) const
{
    const std::wstring base = MakeFileSafeName(name, false);
    std::wstring id = base;
    for (int n = 2; IsReservedText(id) || HasPlayerWithId(id); ++n)
        id = base + L"!" + std::to_wstring(n);
    return id;
}

void UserPlayersManager::KeepPlayerFilesInFolder(const std::string& userFolder)
{
    DebugLog* log = DebugLog::Instance();
    for (const auto& [name, player] : mPlayers) {
        if (!IsPlayerFileId(player->GetId())) {
            const std::wstring id = MakeIdAnew(player->GetName());
            log->Warning("Players: the id \"" + TextForLog(player->GetId()) + "\" of \"" + TextForLog(name) +
                         "\" names no file of its own in the per-user folder; it is made anew as \"" +
                         TextForLog(id) + "\"");
            player->SetId(id);
        }
        // The game saves a player's game only as the id's file here; a path
        // read that leads elsewhere (the folder of another home or machine,
        // or any file at all) is never followed.
        if (player->GetLastSave().empty())
            continue;
        const std::string path = userFolder + WideToUtf8(player->GetId()) + kSavedGameEnding;
        if (player->GetLastSave() != path) {
            log->Printf("Players: the saved game of \"%s\" is looked for as %s, not %s", TextForLog(name).c_str(),
                        path.c_str(), TextForLog(player->GetLastSave()).c_str());
            player->SetLastSave(path);
        }
    }
}

void UserPlayersManager::Load(const std::string& userFolder)
{
    const std::string path = userFolder + kProfilesFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    mPlayers.clear();
    mActivePlayer.reset();
    newPlayers_.clear();
    std::string text;
    // A folder (or anything else) in the file's place would fail every save
    // too: it is kept aside like a damaged file.
    if (!os::ReadRegularFile(path, text)) {
        KeepDamagedFile(path, "not a readable file");
        return;
    }
    std::vector<std::string> leftOut;
    try {
        leftOut = ReadProfiles(text);
    } catch (const std::exception& error) {
        mPlayers.clear();
        mActivePlayer.reset();
        KeepDamagedFile(path, error.what());
        return;
    }
    if (!leftOut.empty())
        ReportLeftOut(path, leftOut);
    KeepPlayerFilesInFolder(userFolder);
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
                gameSaved = KeepOthersGameAside(statePath) && gameState->SaveActiveState(statePath);
                if (gameSaved) {
                    mActivePlayer->SetLastSave(statePath);
                    newPlayers_.erase(mActivePlayer.get());
                }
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
    RemoveSavedGamesOfRemovedPlayers(userFolder);
    return gameSaved;
}

bool UserPlayersManager::KeepOthersGameAside(const std::string& statePath)
{
    if (newPlayers_.count(mActivePlayer.get()) == 0)
        return true;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(statePath, error)))
        return true;
    const std::string kept = os::MoveFileAside(statePath, "kept");
    const std::string player = "\"" + TextForLog(mActivePlayer->GetName()) + "\"";
    if (kept.empty()) {
        DebugLog::Instance()->Warning("Players: the saved game " + statePath + " was there before " + player +
                                      " was made and cannot be kept aside; the game of " + player + " is not saved");
        return false;
    }
    DebugLog::Instance()->Warning("Players: the saved game " + statePath + " was there before " + player +
                                  " was made; it is kept as " + kept);
    return true;
}

void UserPlayersManager::RemoveSavedGamesOfRemovedPlayers(const std::string& userFolder)
{
    for (const std::wstring& id : removedIds_) {
        // A player made since under that id: its first save keeps the file
        // aside.
        if (HasPlayerWithId(id))
            continue;
        const std::string path = userFolder + WideToUtf8(id) + kSavedGameEnding;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (!std::filesystem::exists(status))
            continue;
        if (!std::filesystem::is_regular_file(status) || !std::filesystem::remove(path, error)) {
            const std::string why = error ? error.message() : "not a file";
            DebugLog::Instance()->Warning("Players: the saved game " + path +
                                          " of a deleted player could not be removed (" + why + ")");
        }
    }
    removedIds_.clear();
}
