#pragma once
#include "core/PlayerProfileHooks.h"
#include "core/UserPlayer.h"

#include <boost/serialization/access.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The player profiles: the players by name, the current (active) player, and
// a built-in default player whose options come from the settings and serve
// while no player is active. They are kept in "users.xml" of the per-user
// folder, an XML archive of the serialization library.
//
// One store for the process (Instance), created on first use (after the
// settings are loaded) and ending with the process; tests make their own.
// Main thread only; windows built by the loading thread read the current
// player while they are constructed.
class UserPlayersManager {
public:
    static constexpr const char* kProfilesFile = "users.xml";
    using Players = std::map<std::wstring, std::shared_ptr<UserPlayer>>;

    static UserPlayersManager* Instance();

    // The default player "SystemDefault" takes "OptionsFulllScreen" and the
    // volumes "OptionsMusicVolume" and "OptionsSoundVolume" (in percent).
    UserPlayersManager();
    UserPlayersManager(const UserPlayersManager&) = delete;
    UserPlayersManager& operator=(const UserPlayersManager&) = delete;

    // The program connects the modules above core; connecting an empty set
    // parts them again before they end.
    void Connect(const PlayerProfileHooks& hooks);

    // Why a player of this name cannot be made now.
    enum class NameRefusal {
        None,
        // Nothing that draws: white space, format characters and the like
        // (DrawsNothing).
        Empty,
        // An existing player's name or id.
        Taken,
        // Another file's of the per-user folder.
        Reserved,
        // Its saved game's file name would pass the file system's limit.
        TooLong,
        // "PlayersMax" players exist.
        Full,
        // No text that a file could be named after (not Unicode).
        Unusable,
    };

    // The name without white space at either end, as a player keeps it:
    // Unicode's spaces and the zero-width ones, whatever the locale says.
    static std::wstring TrimName(const std::wstring& name);
    // Of the name as trimmed: refused when it draws nothing (a name of format
    // characters alone would show blank), when it is an existing
    // player's name or "users" (both without regard to case), when its
    // file-safe id equals an existing player's id or the name of another file
    // of the per-user folder ("users", "SaveActiveStateGame", "devstate",
    // without regard to case), when the saved game's file (id + ".xml") could not be
    // written, and any name once "PlayersMax" players exist.
    NameRefusal CheckNewName(const std::wstring& name) const;
    // Makes the player of the trimmed name unless CheckNewName refuses it
    // (false). The first player takes the default player's options and becomes
    // the active player; later ones take the active player's. Every page seen
    // in this run is given to the new player, and the first player also the
    // pages kept for it (AddActivePlayerDiaryPage).
    bool AddPlayer(const std::wstring& name);
    // Removes the player. Its saved game file goes at the next save, once the
    // profiles file no longer lists it. The active player cannot be removed
    // (false), nor an unknown one.
    bool RemovePlayer(const std::wstring& name);
    // The integer setting "PlayersMax" (default 9).
    int GetPlayersMax() const;
    // A page for every player, the ones made later in this run included;
    // nothing when the page was given this way before.
    void AddDiaryPage(const std::string& pageId);
    // A page for the active player. While no player is active the page is
    // kept for the first player made: at the first start the game's first
    // room is entered before its player has a name, and that player plays on
    // in it. Choosing a player (SetActivePlayer) drops what was kept.
    void AddActivePlayerDiaryPage(const std::string& pageId);

    const Players& GetPlayers() const { return mPlayers; }
    std::shared_ptr<UserPlayer> GetPlayer(const std::wstring& name) const;
    std::shared_ptr<UserPlayer> GetActivePlayer() const { return mActivePlayer; }
    // False (and the active player kept) for an unknown name.
    bool SetActivePlayer(const std::wstring& name);
    // The active player, else the default player.
    UserPlayer* GetCurrentPlayer();
    const UserPlayer& GetDefaultPlayer() const { return *defaultPlayer_; }

    // Reads `userFolder` + "users.xml" (a loose file). A missing file leaves
    // the store without players. A file that cannot be read is moved aside
    // (renamed, never deleted) with a warning, and the store starts without
    // players. A player whose name is no UTF-8 text, or the name of a player
    // read before it, is left out alone, each named in a warning; the file
    // as read is then copied aside. When the active player was left out, the
    // player of its name, else the first player, becomes the active one.
    // The file is outside input: a player's id that is not one a new name
    // gets is made anew from the name (with a warning), and a player's saved
    // game is only ever looked for as its id's file in `userFolder`.
    void Load(const std::string& userFolder);
    // Writes the active player's game state to its own file (`userFolder` +
    // id + ".xml"), which becomes its last save, then replaces "users.xml"
    // atomically: a crash while saving leaves the previous file whole. A
    // player made in this run has no game there yet: a file in its place (a
    // player's no longer listed, a saved game copied in) is kept aside as
    // "<id>.xml.kept" first, with a line. Once
    // it is written, the saved games of the players removed since are
    // removed (a failure is logged). False when the game state or the
    // profiles were not written; the connected listener is told too.
    bool Save(const std::string& userFolder);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& archive, unsigned int version);

    // A name or id no player may take: its file would be another player's,
    // or (reserved) another file of the per-user folder.
    bool IsTaken(const std::wstring& name, const std::wstring& id) const;
    static bool IsReserved(const std::wstring& name, const std::wstring& id);
    // Without regard to case, as the file systems the game was made for.
    bool HasPlayerWithId(const std::wstring& id) const;
    void ConnectPlayers();
    // Save without telling the listener.
    bool WriteProfiles(const std::string& userFolder);
    // Fills the players and the active player from the text of "users.xml";
    // throws when the text is no such archive. What was left out, a line each.
    std::vector<std::string> ReadProfiles(const std::string& text);
    // The name's file-safe form, as a new player's id is made, set apart by
    // "!" and a number from reserved names and from the other players' ids.
    std::wstring MakeIdAnew(const std::wstring& name) const;
    // Gives each player read an id that names a file of its own in the
    // folder, and its last save, if any, as that file.
    void KeepPlayerFilesInFolder(const std::string& userFolder);
    // Before the active player's game is first written: moves whatever has
    // its file's name aside; false when it stays (nothing may be written).
    bool KeepOthersGameAside(const std::string& statePath);
    void RemoveSavedGamesOfRemovedPlayers(const std::string& userFolder);

    Players mPlayers;
    std::shared_ptr<UserPlayer> mActivePlayer;
    std::shared_ptr<UserPlayer> defaultPlayer_;
    std::vector<std::string> pagesSeen_;
    std::vector<std::string> pagesForFirstPlayer_;
    // The ids of the players removed since the last save.
    std::vector<std::wstring> removedIds_;
    // The players made in this run whose game was not written yet.
    std::set<const UserPlayer*> newPlayers_;
    std::shared_ptr<PlayerProfileHooks> hooks_ = std::make_shared<PlayerProfileHooks>();
};
