/*
 * Plays a game store on the local machine, with the user, achievements and leaderboards kept as
 * text files in one folder. A request normally just queues a piece of work. A later pump() runs
 * that work, which touches the files and the state, and passes the record to the listeners.
 * start() must succeed first, and achievements also wait for a stats answer. Everything lives in
 * the globals below with no lock, so all calls belong on one thread. The testing hooks bend the
 * answers through theInjections, which the ordinary functions consult.
 */
#include "platform/store/Store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "platform/os/SafeFile.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreTesting.h"

namespace store {

namespace {

// Ids of system accounts: this prefix ("QV") over the account's user number, so
// an id is never zero and stays the same for the account.
constexpr UserId kSystemAccountIdBase = 0x5156'0000'0000'0000ull;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max(); // a step no pump reaches
constexpr const char* kUserFile = "user.txt";
constexpr const char* kUsersFile = "users.txt";
constexpr const char* kProbeFile = ".probe";

using AnyRecord = std::variant<StatsReceived, OverlayActivated, BoardFound, RowsDownloaded, ScoreUploaded>;

// What a piece of work produces. The flag reaches listeners of a single call; callbacks are told
// false whatever it holds.
struct Outcome {
    AnyRecord record;
    bool      ioFailure = false;
};

// A result on its way: a callback (call 0) or the result of one call. Its work
// runs when it is delivered.
struct Queued {
    CallHandle               call = 0;
    int64_t                  due = 0;
    std::function<Outcome()> work;
};

struct BoardRow {
    UserId  user = 0;
    int32_t score = 0;
};

struct Board {
    std::string           name;
    std::string           path;
    SortOrder             sort = SortOrder::descending;
    ScoreDisplay          display = ScoreDisplay::numeric;
    std::vector<BoardRow> rows; // best first
};

struct KnownUser {
    std::string name;
    bool        isFriend = false; // a friend of the signed-in user
};

// Everything that belongs to one run between start and shutdown. Both replace it as a whole, so a
// new field is reset without further code, and whatever must survive a restart has to live outside
// it.
struct Connection {
    bool                                    running = false;
    std::string                             folder;
    uint64_t                                gameId = 0;
    UserId                                  me = 0;
    std::string                             myName;
    std::map<UserId, KnownUser>             users;
    bool                                    statsLoaded = false;
    std::set<std::string>                   achievements;
    // Boards are added and not removed during a connection, so a handle stays valid until it ends.
    std::vector<Board>                      boards; // handle = index + 1
    std::map<RowsHandle, std::vector<Row>>  rows;   // only while their result is delivered
    std::vector<Queued>                     queue;
    NoticeCorner                            corner = NoticeCorner::topLeft;
};

// Kept apart from the connection, so registrations outlast a shutdown. The pointers aren't owned:
// a listener has to unregister before it is destroyed.
struct Registry {
    std::vector<Listener*>           callbacks;
    std::map<CallHandle, Listener*>  callResults;
};

// Faults and settings for tests. They stay in force over restarts until resetInjections; faults
// and delays are indexed by operation.
struct Injections {
    bool                                clientAvailable = true;
    bool                                signedIn = true;
    bool                                statsReplySet = false;
    uint64_t                            statsGameId = 0;
    Result                              statsResult = Result::ok;
    std::vector<testing::Fault>         faults[int(testing::Operation::kCount)];
    int                                 delays[int(testing::Operation::kCount)] = {};
    std::map<UserId, int64_t>           namePendingUntil; // the first step at which the name is known
};

Connection theStore;
Registry   theRegistry;
Injections theInjections;
int64_t    theStep = 0;     // pumps so far, over every start
// Never reused, not even after a restart: a listener still waiting for a call of
// an earlier connection must not hear a new call's result, nor read its rows.
CallHandle theNextCall = 1;
RowsHandle theNextRows = 1;

void logToStandardError(const std::string& line) { std::fprintf(stderr, "store: %s\n", line.c_str()); }
LogSink theLogSink = logToStandardError;

using testing::Fault;
using testing::Operation;

// The fault injected for the next call of the operation, if any (used up).
bool takeFault(Operation operation, Fault& fault)
{
    // Faults are used in the order they were injected; with none left, the caller's fault is not
    // touched.
    std::vector<Fault>& faults = theInjections.faults[int(operation)];
    if (faults.empty()) return false;
    fault = faults.front();
    faults.erase(faults.begin());
    return true;
}

// Queues a result for the next pump (plus the injected delay); returns its call.
CallHandle enqueue(Operation operation, bool isCall, std::function<Outcome()> work)
{
    Queued entry;
    entry.call = isCall ? theNextCall++ : 0;
    // The 1 keeps a result out of the pump that is running now. Queued at step 7 with a delay of
    // 2, it is due at step 10.
    entry.due = theStep + 1 + theInjections.delays[int(operation)];
    entry.work = std::move(work);
    theStore.queue.push_back(std::move(entry));
    return theStore.queue.back().call;
}


// A call of the operation as an injected fault shapes it: a zero-handle fault
// makes no call, a never-answering one a call no result follows; any other
// reaches the work, which answers with the failure.
CallHandle makeCall(Operation operation, std::function<Outcome(std::optional<Fault>)> work)
{
    std::optional<Fault> fault;
    Fault taken;
    if (takeFault(operation, taken)) fault = taken;
    // An empty optional equals no fault, so an ordinary call passes both tests.
    if (fault == Fault::zeroHandle) return 0;
    // The handle is real but nothing is queued for it, so a listener registered for it goes on
    // waiting.
    if (fault == Fault::neverAnswers) return theNextCall++;
    // The fault is fixed when the call is made, so one injected between call and delivery goes to
    // a later call.
    return enqueue(operation, true, [fault, work = std::move(work)] { return work(fault); });
}

std::string filePath(const std::string& name) { return theStore.folder + "/" + name; }
std::string achievementsPath(UserId user) { return filePath("achievements_" + std::to_string(user) + ".txt"); }

// The name becomes part of a file name, so path separators and dots are kept out and the length is
// bounded.
bool isBoardName(const std::string& name)
{
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// ---- the user files ---------------------------------------------------------------

UserId systemAccountId() { return kSystemAccountIdBase | UserId(::getuid()); }

// Tries the account database, then the USER variable, then a fixed word, so the result is not
// empty. The found name points into buffer and is copied into the returned string before buffer
// goes.
std::string systemAccountName()
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        found->pw_name[0])
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user && user[0] ? user : "player";
}

// "id, name" of the signed-in user; from the system account when the file is
// missing or unreadable, and then written.
bool loadSignedInUser()
{
    const std::string path = filePath(kUserFile);
    // The check accepts exactly one line of two fields whose first is a user id; anything else
    // leads to the system account below.
    const std::vector<Fields> lines = readStoreFile(path, "user", [](const std::vector<Fields>& all) {
        uint64_t id;
        return all.size() == 1 && all[0].size() == 2 && parseUserId(all[0][0], id);
    });
    if (!lines.empty()) {
        parseUserId(lines[0][0], theStore.me);
        theStore.myName = lines[0][1];
        return true;
    }
    // For user number 1000 the id is 0x51560000000003E8.
    theStore.me = systemAccountId();
    theStore.myName = cleanField(systemAccountName());
    // Written at once so that later runs find the same user. A failure here makes start fail.
    return writeStoreFile(path, "user", {{std::to_string(theStore.me), theStore.myName}});
}

// "id, friend (0 or 1), name" of every other user the store knows.
void loadKnownUsers()
{
    // The check refuses the list as a whole for one malformed line, so no half-understood user
    // gets in.
    const std::vector<Fields> lines = readStoreFile(filePath(kUsersFile), "users", [](const std::vector<Fields>& all) {
        for (const Fields& fields : all) {
            uint64_t id;
            if (fields.size() != 3 || !parseUserId(fields[0], id) || (fields[1] != "0" && fields[1] != "1"))
                return false;
        }
        return true;
    });
    theStore.users.clear();
    for (const Fields& fields : lines) {
        UserId id = 0;
        parseUserId(fields[0], id);
        // If an id is listed twice, the later line wins.
        theStore.users[id] = KnownUser{fields[2], fields[1] == "1"};
    }
}

// The folder exists (or is made) and takes a new file.
bool folderUsable(const std::string& folder, std::string& why)
{
    std::error_code ec;
    // Its error is not looked at: the folder may exist already, and the test that follows decides
    // either way.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "it is not a folder and cannot be made one";
        return false;
    }
    // A probe of this call's own: another copy of the game may probe at once.
    // One a run killed mid-probe left goes as the files' leftovers do.
    os::clearLeftoverTemporaries(folder + "/" + kProbeFile);
    std::string probe, error;
    const int fd = os::createTemporaryBeside(folder + "/" + kProbeFile, probe, error);
    if (fd < 0) {
        why = "no file can be made in it (" + error + ")";
        return false;
    }
    // A file can often be created where no data fits, as on a full disk, so one byte is written as
    // well.
    const bool written = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) why = "nothing can be written in it";
    return written;
}

// ---- achievements -----------------------------------------------------------------

void loadAchievements()
{
    const std::vector<Fields> lines = readStoreFile(achievementsPath(theStore.me), "achievements",
                                                    [](const std::vector<Fields>& all) {
                                                        for (const Fields& fields : all) {
                                                            if (fields.size() != 1) return false;
                                                        }
                                                        return true;
                                                    });
    // The file replaces what is in memory, including names set since the last store.
    theStore.achievements.clear();
    for (const Fields& fields : lines) theStore.achievements.insert(fields[0]);
}

// The stats callback; the achievements are loaded when it answers this game with ok.
StatsReceived answerStats(uint64_t gameId, Result result)
{
    // An answer for another game or a failed one loads nothing, yet it is still passed on, and the
    // listener can tell from the record.
    if (result == Result::ok && gameId == theStore.gameId) {
        loadAchievements();
        theStore.statsLoaded = true;
    }
    return StatsReceived{gameId, result, theStore.me};
}

// ---- leaderboards -----------------------------------------------------------------

const char* sortName(SortOrder sort) { return sort == SortOrder::ascending ? "ascending" : "descending"; }

// Strict on purpose: equal scores are not better than each other. The stable sort needs that of
// its comparison, and an upload relies on it to place a tie last.
bool better(SortOrder sort, int32_t a, int32_t b) { return sort == SortOrder::ascending ? a < b : a > b; }

// Best first; rows of equal score keep their order, so the earlier stays ahead.
void sortRows(Board& board)
{
    std::stable_sort(board.rows.begin(), board.rows.end(),
                     [&](const BoardRow& a, const BoardRow& b) { return better(board.sort, a.score, b.score); });
}

bool writeBoard(const Board& board)
{
    std::vector<Fields> lines;
    // The first line holds the order and display kind, so even a board without rows has a line and
    // isn't taken for a missing one.
    lines.push_back({sortName(board.sort), std::to_string(int32_t(board.display))});
    for (const BoardRow& row : board.rows) lines.push_back({std::to_string(row.user), std::to_string(row.score)});
    return writeStoreFile(board.path, "leaderboard", lines);
}

// First line: the order and the display kind; then "user, score", one user once.
bool acceptBoardLines(const std::vector<Fields>& all)
{
    if (all.empty()) return false;
    int32_t display = 0;
    if (all[0].size() != 2 || (all[0][0] != "ascending" && all[0][0] != "descending") ||
        !parseInt32(all[0][1], display))
        return false;
    // A user listed twice makes the file unacceptable, because ranking and uploading both stop at
    // the first row of a user.
    std::set<UserId> seen;
    for (size_t i = 1; i < all.size(); ++i) {
        uint64_t user;
        int32_t score;
        if (all[i].size() != 2 || !parseUserId(all[i][0], user) || !parseInt32(all[i][1], score) ||
            !seen.insert(user).second)
            return false;
    }
    return true;
}

// The handle of a board, read from its file or made (and written) when missing;
// 0 when a new board cannot be written.
BoardHandle openBoard(const std::string& name, SortOrder sort, ScoreDisplay display)
{
    // A board that is already open is returned as it is, so asking twice gives the same handle and
    // the order and display passed the second time are ignored.
    for (size_t i = 0; i < theStore.boards.size(); ++i) {
        if (theStore.boards[i].name == name) return BoardHandle(i + 1);
    }
    Board board;
    board.name = name;
    board.path = filePath("board_" + name + ".txt");
    board.sort = sort;
    board.display = display;
    const std::vector<Fields> lines = readStoreFile(board.path, "leaderboard", acceptBoardLines);
    if (lines.empty()) {
        // Written before it joins the list: a board that can't be kept gets no handle, and a later
        // call can try again.
        if (!writeBoard(board)) return 0;
    } else {
        // A stored board keeps the order and display it was made with.
        int32_t shown = 0;
        parseInt32(lines[0][1], shown);
        board.sort = lines[0][0] == "ascending" ? SortOrder::ascending : SortOrder::descending;
        board.display = ScoreDisplay(shown);
        for (size_t i = 1; i < lines.size(); ++i) {
            BoardRow row;
            parseUserId(lines[i][0], row.user);
            parseInt32(lines[i][1], row.score);
            board.rows.push_back(row);
        }
        sortRows(board); // a file edited by hand may be out of order
    }
    theStore.boards.push_back(std::move(board));
    return BoardHandle(theStore.boards.size());
}

// The pointer leads into the vector and may dangle once another board is opened. That is why
// queued work keeps the handle and looks the board up again.
Board* boardOf(BoardHandle handle)
{
    if (handle == 0 || handle > theStore.boards.size()) return nullptr;
    return &theStore.boards[size_t(handle - 1)];
}

// Counts from 1, with 0 for a user without a row. Equal scores still get different ranks,
// following the order of the rows.
int32_t rankOf(const Board& board, UserId user)
{
    for (size_t i = 0; i < board.rows.size(); ++i) {
        if (board.rows[i].user == user) return int32_t(i + 1);
    }
    return 0;
}

// Positions first..last (1-based, inclusive) of list, clipped to it.
std::vector<Row> clip(const std::vector<Row>& list, int64_t first, int64_t last)
{
    // Positions -2 to 3 of a five-row list give rows 1 to 3; a range that lies wholly outside
    // gives none. The bounds are 64 bits wide so that a rank plus any 32-bit offset can't
    // overflow.
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, int64_t(list.size()));
    std::vector<Row> out;
    for (int64_t i = first; i <= last; ++i) out.push_back(list[size_t(i - 1)]);
    return out;
}

std::vector<Row> selectRows(const Board& board, RowRequest kind, int32_t start, int32_t end)
{
    std::vector<Row> all, friends;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        // Ranks are those of the whole board, also for friends: friends in places 4 and 9 come
        // back with ranks 4 and 9, not 1 and 2.
        const Row row{board.rows[i].user, int32_t(i + 1), board.rows[i].score};
        all.push_back(row);
        const auto known = theStore.users.find(row.user);
        if (row.user == theStore.me || (known != theStore.users.end() && known->second.isFriend))
            friends.push_back(row);
    }
    switch (kind) {
    case RowRequest::global: return clip(all, start, end);
    // The requested range plays no part here; all friends on the board are returned, along with
    // the user.
    case RowRequest::friends: return friends;
    case RowRequest::aroundUser: {
        const int32_t mine = rankOf(board, theStore.me);
        if (mine == 0) return {};
        // start and end are offsets from the user's own rank: rank 5 with -2 and 2 gives places 3
        // to 7, rank 1 gives 1 to 3. Without a row there is nothing to centre on, hence the empty
        // result above.
        return clip(all, int64_t(mine) + start, int64_t(mine) + end);
    }
    }
    return {};
}

// Puts the user's score on the board and saves it. A score that doesn't beat the stored one still
// counts as success, just with changed left alone, unless the method forces it in.
ScoreUploaded applyUpload(BoardHandle handle, UploadMethod method, int32_t score)
{
    ScoreUploaded result;
    result.board = handle;
    result.score = score;
    Board* board = boardOf(handle);
    if (!board) return result;
    result.previousRank = rankOf(*board, theStore.me);
    // Kept so that memory can be put back to match the file if the write fails.
    const std::vector<BoardRow> before = board->rows;
    const auto mine = std::find_if(board->rows.begin(), board->rows.end(),
                                   [](const BoardRow& row) { return row.user == theStore.me; });
    const bool replace = mine == board->rows.end() || method == UploadMethod::forceUpdate ||
                         better(board->sort, score, mine->score);
    // The same score again, even a forced one, neither moves the row nor writes the file, so the
    // user keeps the place among equals.
    if (replace && (mine == board->rows.end() || mine->score != score)) {
        // The old row goes before the new place is sought. Erasing invalidates mine, so it must
        // not be used below this line.
        if (mine != board->rows.end()) board->rows.erase(mine);
        // After every row of an equal score: the one that got there first stays ahead.
        const auto at = std::find_if(board->rows.begin(), board->rows.end(),
                                     [&](const BoardRow& row) { return better(board->sort, score, row.score); });
        // On a descending board of 90, 80, 80, 70 a new 80 goes in front of the 70 and ranks
        // fourth. If no row is worse, the place is the end.
        board->rows.insert(at, BoardRow{theStore.me, score});
        if (!writeBoard(*board)) {
            board->rows = before;
            result.newRank = result.previousRank;
            return result;
        }
        result.changed = true;
    }
    result.success = true;
    result.newRank = rankOf(*board, theStore.me);
    return result;
}

// ---- delivery ---------------------------------------------------------------------

bool callbackRegistered(Listener* listener)
{
    return std::find(theRegistry.callbacks.begin(), theRegistry.callbacks.end(), listener) !=
           theRegistry.callbacks.end();
}

void deliver(Queued& entry)
{
    // The work runs now, not when the request was made, so it sees the files and boards as they
    // are at this step. The outcome must outlive the listener calls, as record points into it.
    Outcome outcome = entry.work();
    // The record travels as an untyped pointer; comparing this kind with the listener's keeps it
    // from being read as the wrong type.
    const int kind = std::visit([](const auto& record) { return std::decay_t<decltype(record)>::kKind; },
                                outcome.record);
    const void* record = std::visit([](const auto& r) { return static_cast<const void*>(&r); }, outcome.record);
    if (entry.call == 0) {
        // A listener may unregister itself or another: each is asked again
        // just before its turn.
        const std::vector<Listener*> listeners = theRegistry.callbacks;
        for (Listener* listener : listeners) {
            if (listener->recordKind() == kind && callbackRegistered(listener)) listener->deliver(record, false);
        }
    } else {
        const auto found = theRegistry.callResults.find(entry.call);
        if (found != theRegistry.callResults.end()) {
            Listener* listener = found->second;
            // Removed before the listener is called, since a registration serves one result and
            // the handler may register for a new call at once.
            theRegistry.callResults.erase(found);
            if (listener->recordKind() == kind)
                listener->deliver(record, outcome.ioFailure);
            else
                logLine("A call result of kind " + std::to_string(kind) + " reached a listener of kind " +
                        std::to_string(listener->recordKind()) + "; dropped");
        }
    }
    // Downloaded rows go as soon as their listener returns, or at once if nobody waits, so readRow
    // has to be called from inside the handler.
    if (const auto* rows = std::get_if<RowsDownloaded>(&outcome.record)) theStore.rows.erase(rows->rows);
}

} // namespace

void logLine(const std::string& line) { theLogSink(line); }

// Null brings back the standard error log, so logLine has something to call.
void setLogSink(LogSink sink) { theLogSink = sink ? sink : logToStandardError; }

// ---- connection --------------------------------------------------------------------

bool start(const std::string& folder, uint64_t gameId)
{
    // A second start leaves the connection as it is, whatever folder or game it names.
    if (theStore.running) return true;
    if (!theInjections.clientAvailable) {
        logLine("No store client is available");
        return false;
    }
    std::string why;
    if (folder.empty() || !folderUsable(folder, why)) {
        logLine("The store folder \"" + folder + "\" cannot be used: " + (folder.empty() ? "no folder" : why));
        return false;
    }
    theStore = Connection();
    // The folder must be set before the loaders run, because filePath builds their paths from it.
    theStore.folder = folder;
    theStore.gameId = gameId;
    if (!loadSignedInUser()) {
        logLine("The store cannot keep its user in \"" + folder + "\"");
        theStore = Connection();
        return false;
    }
    loadKnownUsers();
    // Set last, so a start that fails on the way leaves the store stopped.
    theStore.running = true;
    return true;
}

void pump()
{
    if (!theStore.running) return;
    ++theStep;
    // Results queued while this runs are due at a later step, so a handler that
    // makes a new call never sees its result in the same pump.
    for (size_t i = 0; i < theStore.queue.size();) {
        // A result not yet due is passed over, so later ones with a shorter delay can overtake it.
        // After a delivery i stays put, because the erase moved the next entry there.
        if (theStore.queue[i].due > theStep) {
            ++i;
            continue;
        }
        // Taken out of the queue before delivery: a handler may queue more, which can move the
        // elements, or shut the store down, which empties the queue.
        Queued entry = std::move(theStore.queue[i]);
        theStore.queue.erase(theStore.queue.begin() + std::ptrdiff_t(i));
        deliver(entry);
        if (!theStore.running) return; // a handler shut the store down
    }
}

// Drops pending results, open boards and achievements that weren't stored. Registrations,
// injections, the step count and the handle counters stay.
void shutdown()
{
    theStore = Connection();
}

bool isRunning() { return theStore.running; }

// Part of the connection, so start and shutdown put it back to the top left.
void setNoticeCorner(NoticeCorner corner) { theStore.corner = corner; }

NoticeCorner noticeCorner() { return theStore.corner; }

void registerCallback(Listener* listener)
{
    // Registering twice has no effect, so a listener gets a record once.
    if (!callbackRegistered(listener)) theRegistry.callbacks.push_back(listener);
}

void unregisterCallback(Listener* listener)
{
    auto& list = theRegistry.callbacks;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void registerCallResult(Listener* listener, CallHandle call)
{
    // Zero means that no call was made, so there is nothing to wait for. A second listener for the
    // same call takes the place of the first.
    if (call != 0) theRegistry.callResults[call] = listener;
}

void unregisterCallResult(Listener* listener, CallHandle call)
{
    const auto found = theRegistry.callResults.find(call);
    // Another listener may have taken over the call since; its registration is left alone.
    if (found != theRegistry.callResults.end() && found->second == listener) theRegistry.callResults.erase(found);
}

// ---- the user ------------------------------------------------------------------------

bool isSignedIn() { return theStore.running && theInjections.signedIn; }

UserId currentUser() { return theStore.running ? theStore.me : 0; }

// True means the name is still on its way, which happens just for users a test has marked. Marked
// at step 5 for 2 steps, a name is pending at steps 5 and 6 and known from 7.
bool requestUserInformation(UserId user, bool)
{
    if (!theStore.running || user == 0) return false;
    const auto pending = theInjections.namePendingUntil.find(user);
    return pending != theInjections.namePendingUntil.end() && theStep < pending->second;
}

std::string displayName(UserId user)
{
    if (!theStore.running || user == 0) return {};
    // Asked first, so a pending mark hides even the signed-in user's own name. A user the store
    // doesn't know also shows the pending name.
    if (requestUserInformation(user, true)) return kPendingName;
    if (user == theStore.me) return theStore.myName;
    const auto known = theStore.users.find(user);
    return known != theStore.users.end() ? known->second.name : kPendingName;
}

// ---- stats and achievements ------------------------------------------------------------

bool requestStats()
{
    if (!isSignedIn()) return false;
    Fault fault = Fault::ioFailure;
    const bool faulted = takeFault(Operation::requestStats, fault);
    if (faulted && fault == Fault::zeroHandle) return false;
    // The request counts as accepted, but no callback will follow.
    if (faulted && fault == Fault::neverAnswers) return true;
    enqueue(Operation::requestStats, false, [faulted, fault] {
        // The injected reply is read at delivery, so one set after the request still applies. An
        // injected fault overrides its result but not its game id.
        const uint64_t gameId = theInjections.statsReplySet ? theInjections.statsGameId : theStore.gameId;
        Result result = theInjections.statsReplySet ? theInjections.statsResult : Result::ok;
        if (faulted) result = fault == Fault::notFound ? Result::notFound : Result::ioFailure;
        return Outcome{answerStats(gameId, result), false};
    });
    return true;
}

bool setAchievement(const std::string& apiName)
{
    if (!isSignedIn() || !theStore.statsLoaded || apiName.empty()) return false;
    // Changes memory alone; storeStats has to follow for the achievement to survive a restart.
    theStore.achievements.insert(cleanField(apiName));
    return true;
}

bool isAchievementUnlocked(const std::string& apiName)
{
    return theStore.running && theStore.statsLoaded && theStore.achievements.count(apiName) > 0;
}

bool storeStats()
{
    if (!isSignedIn() || !theStore.statsLoaded) return false;
    Fault fault;
    // Whichever fault was injected, the store reports failure and leaves the file untouched.
    if (takeFault(Operation::storeStats, fault)) return false;
    std::vector<Fields> lines;
    // The file is rewritten with the full set, which is why the stats must have been loaded first:
    // otherwise earlier achievements would be wiped out.
    for (const std::string& name : theStore.achievements) lines.push_back({name});
    return writeStoreFile(achievementsPath(theStore.me), "achievements", lines);
}

// ---- leaderboards ------------------------------------------------------------------------

CallHandle findOrCreateBoard(const std::string& name, SortOrder sort, ScoreDisplay display)
{
    if (!isSignedIn()) return 0;
    // The captures are copies, needed because the work runs after the caller's arguments are gone.
    return makeCall(Operation::findBoard, [=](std::optional<Fault> fault) {
        if (fault) return Outcome{BoardFound{}, *fault == Fault::ioFailure};
        // A bad name is answered through the call's result, not with a zero handle, and isn't
        // reported as an input or output failure.
        if (!isBoardName(name)) return Outcome{BoardFound{}, false};
        const BoardHandle board = openBoard(name, sort, display);
        return Outcome{BoardFound{board, board != 0}, board == 0};
    });
}

CallHandle downloadRows(BoardHandle board, RowRequest kind, int32_t start, int32_t end)
{
    if (!isSignedIn() || !boardOf(board)) return 0;
    return makeCall(Operation::downloadRows, [=](std::optional<Fault> fault) {
        RowsDownloaded result;
        result.board = board;
        // Looked up again because the work runs at a later step than the check above.
        const Board* found = boardOf(board);
        if (fault || !found) return Outcome{result, true};
        // A rows handle is taken for a successful download alone; a failed one keeps the record's
        // initial value.
        result.rows = theNextRows++;
        std::vector<Row>& rows = theStore.rows[result.rows];
        rows = selectRows(*found, kind, start, end);
        result.rowCount = int32_t(rows.size());
        return Outcome{result, false};
    });
}

bool readRow(RowsHandle rows, int32_t index, Row& out)
{
    const auto found = theStore.rows.find(rows);
    // An unknown or already dropped handle and an index out of range give false and leave out
    // unchanged.
    if (found == theStore.rows.end() || index < 0 || size_t(index) >= found->second.size()) return false;
    out = found->second[size_t(index)];
    return true;
}

CallHandle uploadScore(BoardHandle board, UploadMethod method, int32_t score)
{
    if (!isSignedIn() || !boardOf(board)) return 0;
    return makeCall(Operation::uploadScore, [=](std::optional<Fault> fault) {
        if (fault) {
            ScoreUploaded failed;
            failed.board = board;
            failed.score = score;
            return Outcome{failed, *fault == Fault::ioFailure};
        }
        // A failed write isn't flagged here; applyUpload reports it in the record, by returning
        // before it sets success.
        return Outcome{applyUpload(board, method, score), false};
    });
}

// ---- test hooks ------------------------------------------------------------------------------

namespace testing {

void resetInjections() { theInjections = Injections(); }

void setClientAvailable(bool available) { theInjections.clientAvailable = available; }

void setSignedIn(bool signedIn) { theInjections.signedIn = signedIn; }

void setStatsReply(uint64_t gameId, Result result)
{
    theInjections.statsReplySet = true;
    theInjections.statsGameId = gameId;
    theInjections.statsResult = result;
}

void postStatsReceived(uint64_t gameId, Result result)
{
    if (!theStore.running) return;
    // Sends a stats answer nobody asked for. It takes the same path as a requested one, including
    // the delay and the loading of achievements, but uses up no fault.
    enqueue(Operation::requestStats, false, [gameId, result] { return Outcome{answerStats(gameId, result), false}; });
}

void injectFault(Operation operation, Fault fault, int count)
{
    // The faults join those still waiting and hit the next calls one by one; a count of zero or
    // less adds none.
    for (int i = 0; i < count; ++i) theInjections.faults[int(operation)].push_back(fault);
}

// Negative delays become 0, as they could make a result due in the pump that queued it.
void setDelay(Operation operation, int steps) { theInjections.delays[int(operation)] = std::max(steps, 0); }

void setNamePending(UserId user, int steps) { theInjections.namePendingUntil[user] = steps < 0 ? kNever : theStep + steps; }

void setOverlayActive(bool active)
{
    if (!theStore.running) return;
    Queued entry;
    // Queued directly, so injected delays don't apply. The call stays 0, which sends the record to
    // the callbacks.
    entry.due = theStep + 1;
    entry.work = [active] { return Outcome{OverlayActivated{active}, false}; };
    theStore.queue.push_back(std::move(entry));
}

// Counts delayed results too, but not calls injected to go unanswered, since those are not queued.
int queuedResults() { return int(theStore.queue.size()); }

} // namespace testing

} // namespace store
