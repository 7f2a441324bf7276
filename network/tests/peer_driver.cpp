// One side of a network match in its own process, over real sockets: the
// two-process and Windows-against-Linux tests run two of these against each
// other.  Reads its games from standard input,
//   name NAME
//   say TEXT                 a chat line once both are greeted
//   fleet CELL...            the twenty ship cells of the next game
//   shots CELL...            its shots in that game, then every cell not known
//   next yes|no              after that game: the host offers the next one or
//                            leaves; the guest takes the offer or declines
// and prints every event of its match as a line, then the bytes it sent and
// received.
//   shtormal-network-peer --host PORT [--port-file FILE] < games
//   shtormal-network-peer --join HOST:PORT < games
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "network/socket.h"
#include "network/tests/test_peers.h"

namespace {

using namespace shtormal::network;

// One game's worth of the script. A game with no "next" line counts as "no", so a script always
// comes to an end.
struct ScriptedGame {
    std::vector<int> fleet;
    std::vector<int> shots;
    bool next = false;
};

struct Script {
    std::string name = "Безымянный";
    std::vector<std::string> says;
    std::vector<ScriptedGame> games;
};

// Splits each line into its first word and the rest, and reads the rest as numbers too: "fleet 0 1
// 2" gives the cells 0, 1 and 2, and reading stops at the first thing that isn't a number. A
// "fleet" line opens a new game, while "shots" and "next" belong to the latest one and are ignored
// before the first. Unknown words are passed over.
Script ReadScript(std::istream& in) {
    Script s;
    std::string line;
    while (std::getline(in, line)) {
        // A script with Windows line ends keeps its '\r' when read elsewhere; left in place, "next
        // yes" would not equal "yes" and a name would end in a control character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        words >> word;
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::istringstream numbers(rest);
        std::vector<int> cells;
        for (int c; numbers >> c;) cells.push_back(c);
        if (word == "name") s.name = rest;
        if (word == "say") s.says.push_back(rest);
        if (word == "fleet") s.games.push_back({cells, {}, false});
        if (word == "shots" && !s.games.empty()) s.games.back().shots = cells;
        if (word == "next" && !s.games.empty()) s.games.back().next = rest == "yes";
    }
    return s;
}

// The steady clock never jumps when the system time is set, which would otherwise look like a
// friend's silence. Its zero is arbitrary, so only differences mean anything.
Millis Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Plays one match from a script over a socket, in a single thread. Run goes round in a fixed
// order: Act does what the script wants now, Read hands arriving messages to the match, and Tick
// lets time pass. Every Output of the match goes through Do, which sends, prints and sets the
// flags that the next Act and the loop look at.
class Player {
public:
    Player(Role role, Script script, TcpStream stream)
        : role_(role), script_(std::move(script)), stream_(std::move(stream)), match_(role, script_.name, random_) {}

    int Run() {
        Do(match_.Open(Now()));
        while (!over_) {
            Act();
            if (over_) break;
            // Sleeps until the match's next deadline but at most 200 ms: a deadline 5 s off gives
            // 200, one already past gives 0. A negative value never reaches WaitReadable.
            const Millis wait = std::max<Millis>(0, std::min<Millis>(200, match_.NextDeadline() - Now()));
            if (stream_.WaitReadable(static_cast<int>(wait))) Read();
            Do(match_.Tick(Now()));
        }
        std::printf("bytes sent %llu received %llu\n", static_cast<unsigned long long>(stream_.BytesSent()),
                    static_cast<unsigned long long>(stream_.BytesReceived()));
        return 0;
    }

private:
    // The messages go out before the events are printed and before the stream is closed, so a
    // farewell still leaves. A failed send is only printed; the match learns of a lost connection
    // through Read.
    void Do(const Output& out) {
        if (!out.send.empty() && !stream_.SendMessages(out.send, 10000)) std::printf("send failed\n");
        for (const Event& e : out.events) {
            std::printf("%s\n", testing::Describe(e).c_str());
            // The chat lines are queued here and not sent at once; Act says them on its next
            // round.
            if (std::holds_alternative<FriendArrived>(e))
                for (const std::string& text : script_.says) pending_.push_back(text);
            if (std::holds_alternative<NextGameOffered>(e)) offered_ = true;
            if (std::holds_alternative<MatchOver>(e)) over_ = true;
        }
        // Output to a pipe is buffered, so without the flush a process watching this one would see
        // the events late.
        std::fflush(stdout);
        if (out.close) {
            stream_.Close();
            over_ = true;
        }
    }

    // Empties the socket before returning. The messages decoded from a read are handled before its
    // result is looked at, so what came just ahead of a closing still counts.
    void Read() {
        for (;;) {
            const TcpStream::Read r = stream_.ReadInto(decoder_);
            while (auto item = decoder_.Next()) Do(match_.Receive(*item, Now()));
            if (over_ || r == TcpStream::Read::Nothing) return;
            if (r == TcpStream::Read::Closed || r == TcpStream::Read::Failed) {
                // When the stream ends, a fault the decoder still has to report goes to the match
                // like any received item; otherwise it is an ordinary closing.
                if (const auto fault = decoder_.Finish())
                    Do(match_.Receive(*fault, Now()));
                else
                    Do(match_.ConnectionClosed(Now()));
                return;
            }
        }
    }

    // Games are numbered from 1 and the script from 0. Null means the script has no such game; a
    // number of 0 would wrap to a huge index and give null too.
    const ScriptedGame* Game() const {
        const std::size_t i = static_cast<std::size_t>(match_.GameNumber() - 1);
        return i < script_.games.size() ? &script_.games[i] : nullptr;
    }

    void Act() {
        const Millis now = Now();
        for (const std::string& text : pending_) Do(match_.Say(text, now));
        pending_.clear();
        const ScriptedGame* game = Game();
        switch (match_.CurrentPhase()) {
            case Phase::Placing:
                if (!match_.YouAreReady()) {
                    // The script has run out of games, so the player leaves. This also makes the
                    // pointer usable in the phases below: no game gets under way unless Ready was
                    // given a scripted fleet for it.
                    if (game == nullptr) return Do(match_.Leave(now));
                    Do(match_.Ready(FleetCellsOf(game->fleet), now));
                }
                break;
            case Phase::Playing:
                if (match_.YourMove()) Do(match_.Shoot(NextShot(*game), now));
                break;
            case Phase::BetweenGames:
                // Act comes round several times a second while the guest's answer is awaited; the
                // flag keeps the host from offering again each time. It is cleared once the match
                // is back in Phase::Placing.
                if (role_ == Role::Host && !asked_) {
                    asked_ = true;
                    Do(game->next ? match_.OfferNextGame(now) : match_.Leave(now));
                } else if (role_ == Role::Guest && offered_) {
                    offered_ = false;
                    Do(match_.AnswerNextGame(game->next, now));
                    // Declining would leave both sides waiting between games, so the guest also
                    // leaves and thereby ends the match for the host.
                    if (!game->next) Do(match_.Leave(now));
                }
                break;
            default: break;
        }
        if (match_.CurrentPhase() == Phase::Placing) asked_ = false;
    }

    // Takes the first scripted cell not yet known, then the lowest unknown one. With shots 44 44
    // 120, the first call gives 44; once that is answered, the repeat and the number off the board
    // are skipped and the next shot is 0. Water marked around a sunk ship is known and skipped as
    // well.
    int NextShot(const ScriptedGame& game) const {
        for (int c : game.shots)
            if (c >= 0 && c < 100 && match_.Shows(Board::Friend, c).shot == shtormal::Shot::None) return c;
        for (int c = 0; c < 100; ++c)
            if (match_.Shows(Board::Friend, c).shot == shtormal::Shot::None) return c;
        return 0;
    }

    Role role_;
    Script script_;
    TcpStream stream_;
    // Must stand before match_, as script_ must: members are initialised in this order, and the
    // match is built from both.
    SystemRandomBytes random_;
    Match match_;
    Decoder decoder_;
    std::vector<std::string> pending_;
    bool over_ = false;
    bool offered_ = false;
    bool asked_ = false;
};

int Usage() {
    std::fprintf(stderr, "usage: shtormal-network-peer --host PORT [--port-file FILE] | --join HOST:PORT < games\n");
    return 2;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when no connection comes about and 0 after a match, however
// it ended. The script is read to its end before any socket is opened, so the caller has to close
// standard input first.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    const Script script = ReadScript(std::cin);
    if (args[0] == "--host") {
        auto listening = TcpListener::Listen(static_cast<std::uint16_t>(std::stoi(args[1])));
        if (auto* failure = std::get_if<SocketFailure>(&listening)) {
            std::printf("listen failed %d %d\n", static_cast<int>(failure->error), failure->code);
            return 1;
        }
        TcpListener& listener = std::get<TcpListener>(listening);
        std::printf("listening%s%s\n", listener.OnIPv4() ? " ipv4" : "", listener.OnIPv6() ? " ipv6" : "");
        std::fflush(stdout);
        // Written only once the socket is listening, so whoever reads a port from the file can
        // connect to it. It holds the listener's own port, which matters when 0 was asked for and
        // the system chose one.
        if (args.size() >= 4 && args[2] == "--port-file") std::ofstream(args[3]) << listener.Port() << "\n";
        std::optional<TcpStream> stream = listener.Accept(60000);
        if (!stream) {
            std::printf("nobody came\n");
            return 1;
        }
        // A match has one friend, so nobody else is let in after the first.
        listener.Close();
        return Player(Role::Host, script, std::move(*stream)).Run();
    }
    if (args[0] == "--join") {
        const std::optional<HostAndPort> where = ParseHostAndPort(args[1]);
        if (!where) return Usage();
        auto connected = TcpStream::Connect(where->host, where->port, 10000);
        if (auto* failure = std::get_if<SocketFailure>(&connected)) {
            std::printf("connect failed %d %d\n", static_cast<int>(failure->error), failure->code);
            return 1;
        }
        return Player(Role::Guest, script, std::move(std::get<TcpStream>(connected))).Run();
    }
    return Usage();
}
