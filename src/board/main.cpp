// upshot-board: the board of proven runs. `serve` answers players and starts its verifiers,
// `verify` is one verifier (start more on any machine that reaches the database), `check`
// replays one recording and writes its verdict (what a verifier runs for each run).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "app/DataFolders.h"
#include "app/GameFingerprint.h"
#include "board/BoardServer.h"
#include "board/RunCheck.h"
#include "board/Verifier.h"
#include "platform/base/ContentPaths.h"

namespace {

using namespace upshot;

// Sets the content folders for the whole process, so main calls it after parsing the options and
// before anything that depends on them, such as CheckRun or ContentFingerprint.
bool FindContent(const std::string& content, const std::string& generated) {
    std::string error;
    const auto folders = LocateDataFolders(content, generated, ProgramDir(), error);
    if (!folders) {
        std::fprintf(stderr, "upshot-board: %s\n", error.c_str());
        return false;
    }
    ContentPaths::SetContentRoot(folders->content);
    ContentPaths::SetGeneratedRoot(folders->generated);
    return true;
}

/// Keeps `count` verifier processes running beside the server, each started again if it ends.
class VerifierPool {
public:
    // All pids are filled in before the watcher starts, as Watch looks a finished child up in
    // pids_. With a count of 0 there is no thread and the server runs without verifiers of its
    // own.
    VerifierPool(int count, std::vector<std::string> args)
        : args_(std::move(args)), pids_(count, -1) {
        for (pid_t& pid : pids_) pid = Start();
        if (count > 0) watcher_ = std::thread([this] { Watch(); });
    }
    // stopping_ must be set before the first kill, or Watch would take the ending children for
    // failures and start new ones. The join then waits for the verifiers to finish their present
    // runs, since SIGTERM only sets a flag in them.
    ~VerifierPool() {
        stopping_ = true;
        // A slot is -1 when its fork failed, and kill with -1 would signal every process this one
        // is permitted to signal.
        for (pid_t pid : pids_)
            if (pid > 0) kill(pid, SIGTERM);
        if (watcher_.joinable()) watcher_.join();
    }

private:
    pid_t Start() {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // Linux sends this signal when the thread that forked ends, not just the process.
        // Replacements are forked by the watcher, so that thread has to live as long as the pool.
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no verifier outlives its server
        std::vector<char*> argv;
        for (std::string& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    // Reaps children in whatever order they end until wait fails, which it does once none is left;
    // that is how the thread ends after a stop. It collects any child of the process, so other
    // code in the server that forks would lose its exit statuses to this loop.
    void Watch() {
        while (true) {
            int status = 0;
            const pid_t done = wait(&status);
            if (done < 0) return;
            if (stopping_) continue;
            for (pid_t& pid : pids_)
                if (pid == done) {
                    std::fprintf(stderr, "upshot-board: a verifier ended; starting another\n");
                    // A verifier that fails at once, say on a database it cannot open, is
                    // restarted about once a second instead of in a tight loop.
                    sleep(1);
                    pid = Start();
                }
        }
    }
    std::vector<std::string> args_;
    std::vector<pid_t> pids_;
    std::thread watcher_;
    std::atomic<bool> stopping_{false};
};

BoardServer* runningServer = nullptr;
void StopServer(int) {
    if (runningServer) runningServer->Stop();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"upshot-board: a board of Upshot runs, each replayed before it is ranked"};
    app.name("upshot-board");
    app.require_subcommand(1);
    std::string store = "board.sqlite", content, generated;
    VerifierOptions verify;
    BoardServerOptions serve;
    int verifiers = 1;

    auto addCommon = [&](CLI::App* c) {
        c->add_option("--content", content, "Content folder (default: found beside the program)");
        c->add_option("--generated", generated,
                      "Generated content folder (default: found beside the program)");
    };
    auto addVerifying = [&](CLI::App* c) {
        // The command line wins over UPSHOT_BOARD_DB, which wins over the default; when --db is
        // repeated, the last one counts. `serve` relies on the variable to give its verifiers the
        // database.
        c->add_option("--db", store,
                      "The board's database: a SQLite file (made when new) or a postgresql:// "
                      "connection string")
            ->envname("UPSHOT_BOARD_DB")
            ->capture_default_str()
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        c->add_option("--wall-seconds", verify.wallSeconds, "A replay taking longer is refused")
            ->capture_default_str();
        c->add_option("--lease-seconds", verify.leaseSeconds,
                      "A verifier silent this long loses its run to another")
            ->capture_default_str();
        c->add_option("--max-frames", verify.maxFrames, "A run lasting more frames is refused")
            ->capture_default_str();
        c->add_option("--scratch", verify.scratch,
                      "Folder for the replays' files (default: the temporary folder)");
    };

    CLI::App* serveCmd = app.add_subcommand("serve", "Answer players and keep verifiers running");
    addCommon(serveCmd);
    addVerifying(serveCmd);
    serveCmd->add_option("--host", serve.host, "Address to listen on")->capture_default_str();
    serveCmd->add_option("--port", serve.port, "Port to listen on (0: any free one)")
        ->capture_default_str();
    serveCmd->add_option("--verifiers", verifiers, "Verifier processes to start beside the server")
        ->capture_default_str();
    serveCmd
        ->add_option("--max-bytes", serve.rules.maxBytes, "A recording larger than this is refused")
        ->capture_default_str();
    serveCmd
        ->add_option("--submissions-per-minute", serve.submissionsPerMinute,
                     "Per address and per player")
        ->capture_default_str();
    serveCmd
        ->add_option("--requests-per-minute", serve.requestsPerMinute, "Any request, per address")
        ->capture_default_str();
    serveCmd
        ->add_option("--queued-per-player", serve.queuedPerPlayer,
                     "Runs of one player waiting at once")
        ->capture_default_str();
    serveCmd->add_option("--page", serve.pageDir, "Serve the web page from this folder at /");

    CLI::App* verifyCmd = app.add_subcommand("verify", "Take runs from the queue and replay them");
    addCommon(verifyCmd);
    addVerifying(verifyCmd);
    verifyCmd->add_flag("--once", verify.once, "Stop when the queue is empty");

    std::string file, verdictFile;
    // `check` has its own limit, apart from verify.maxFrames: started by hand it falls back to the
    // default of RunLimits, started by a verifier it gets that verifier's number through
    // --max-frames.
    long maxFrames = RunLimits{}.maxFrames;
    CLI::App* checkCmd = app.add_subcommand("check", "Replay one recording and print its verdict");
    addCommon(checkCmd);
    checkCmd->add_option("file", file, "The recording")->required();
    checkCmd->add_option("--verdict", verdictFile,
                         "Write the verdict to this file instead of printing it");
    checkCmd->add_option("--max-frames", maxFrames, "A run lasting more frames is refused")
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the text and returns 0 for
        // it, and a nonzero status for a real error.
        return app.exit(e);
    }
    if (!FindContent(content, generated)) return 1;

    if (*checkCmd) {
        PrepareHeadless();
        const std::string verdict = CheckRun(file, RunLimits{maxFrames}).ToJson().dump() + "\n";
        if (verdictFile.empty()) return std::fputs(verdict.c_str(), stdout) < 0;
        std::ofstream out(verdictFile, std::ios::binary);
        out << verdict;
        return out.good() ? 0 : 1;
    }

    verify.store = store;
    // The folders as given, not as found: where one is empty, the option is left out for the
    // child, which then repeats the search itself.
    verify.contentDir = content;
    verify.generatedDir = generated;
    if (*verifyCmd) return RunVerifier(verify);

    std::string error;
    std::unique_ptr<BoardStore> db = OpenBoardStore(store, error);
    if (!db) {
        std::fprintf(stderr, "upshot-board: %s\n", error.c_str());
        return 1;
    }
    // The board takes only runs made with its own version and content, as its replays run on
    // those. The frame bound is the number the verifiers started here also get, so a run that
    // ParseSubmission lets in is measured against the same limit in its replay.
    serve.rules.version = GameVersion();
    serve.rules.content = ContentFingerprint();
    serve.rules.maxFrames = verify.maxFrames;
    // The verifiers find the database in their environment, not on their command line, where
    // anyone on the machine could read a connection string's password.
    setenv("UPSHOT_BOARD_DB", store.c_str(), 1);
    std::vector<std::string> verifierArgs = {"upshot-board",    "verify",
                                             "--wall-seconds",  std::to_string(verify.wallSeconds),
                                             "--lease-seconds", std::to_string(verify.leaseSeconds),
                                             "--max-frames",    std::to_string(verify.maxFrames)};
    for (auto [flag, value] : {std::pair{"--content", content}, std::pair{"--generated", generated},
                               std::pair{"--scratch", verify.scratch}})
        if (!value.empty()) verifierArgs.insert(verifierArgs.end(), {flag, value});
    // The order counts from here on. The pointer is set before the handlers that read it, and the
    // pool comes after the setenv its children inherit. Being declared last, the pool is destroyed
    // first, so the verifiers end while the server and the database still exist.
    BoardServer server(*db, serve);
    runningServer = &server;
    std::signal(SIGTERM, StopServer);
    std::signal(SIGINT, StopServer);
    VerifierPool pool(verifiers, verifierArgs);
    return server.Serve() ? 0 : 1;
}
