// The save subcommand: a throwaway world holding only UserPreferences.
#include "app/save_command.h"

#include <cstdint>
#include <optional>

#include "app/host_options.h"
#include "app/number_option.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/SavedProgress.h"
#include "spellstride/shell/UserPreferences.h"

namespace {

// Reads or changes the saved progress from the command line, without starting the game itself. The
// words are first parsed into a SaveArgs, then the data directory is set, and only after that is a
// world built and its UserPreferences handed to the showing or the writing branch. Parsing touches
// no file, so a bad command line changes nothing. Engine log lines are kept off the console for
// the whole run, and the warnings among them are passed on once the preferences are there.
struct SaveArgs {
  std::string action;
  std::int32_t level = 0;  // of set-level
  std::string dataDir;
  bool help = false;
};

// Works in two passes: the loop separates options from plain words, then the words are checked as
// an action and its value. So set-level 3 --data-dir d and --data-dir d set-level 3 both give
// level 3 and directory d. An empty result means that `error` holds the reason.
std::optional<SaveArgs> parse(const std::vector<std::string>& args, std::string& error) {
  SaveArgs parsed;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      parsed.help = true;
    } else if (args[i] == "--data-dir") {
      if (i + 1 >= args.size()) {
        error = "--data-dir needs a value";
        return std::nullopt;
      }
      // The increment consumes the value, so the loop does not look at it again: a directory whose
      // name begins with a dash is not taken for an option.
      parsed.dataDir = args[++i];
      if (!pathGiven("--data-dir", parsed.dataDir, error)) return std::nullopt;
    } else if (args[i].starts_with("-")) {
      // A negative level such as -1 ends here too, before the level's range is looked at.
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    } else {
      words.push_back(args[i]);
    }
  }
  // Help is answered before the words are checked, so it works with no action or a wrong one. An
  // unknown option still fails, even after --help, because the loop has already returned.
  if (parsed.help) return parsed;
  if (words.empty()) {
    error = "say what to do: show, set-level N or reset";
    return std::nullopt;
  }
  parsed.action = words[0];
  // The count includes the action itself: 2 for set-level and its number, 1 otherwise. An unknown
  // action also gets 1, but is refused before the count is used.
  const std::size_t wanted = parsed.action == "set-level" ? 2 : 1;
  if (parsed.action != "show" && parsed.action != "set-level" && parsed.action != "reset") {
    error = "unknown action '" + parsed.action + "'";
    return std::nullopt;
  }
  if (words.size() != wanted) {
    error = parsed.action == "set-level" ? "set-level needs one level number" : parsed.action + " takes no value";
    return std::nullopt;
  }
  if (wanted == 2) {
    // The upper bound is what lets the result be cast to 32 bits below without losing anything.
    const auto level = parseWholeOption("the level", words[1], 0, INT32_MAX, error);
    if (!level) return std::nullopt;
    parsed.level = static_cast<std::int32_t>(*level);
  }
  return parsed;
}

// The command's own messages say what happened; engine lines would only repeat them.
class QuietLog {
 public:
  QuietLog() { engine::log::setConsoleEnabled(false); }
  ~QuietLog() { engine::log::setConsoleEnabled(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  // Warnings (a bad DESKey setting) are the user's business.
  void passWarnings(std::ostream& err) const {
    for (const std::string& line : capture.texts(engine::LogLevel::Warning))
      err << "spellstride save: warning: " << line << "\n";
  }

 private:
  // As a member it is built before the constructor's body and destroyed after the destructor's, so
  // it exists for the whole time the console is off.
  engine::LogCapture capture;
};

void printProgress(const UserPreferences& prefs, std::ostream& out) {
  out << "level: " << prefs.playerData.level << "\n"
      << "money: " << prefs.playerData.Money << "\n";
}

// What is wrong with the thing at the save file's path; nothing when it is a file
// or nothing is there (a link to nothing included: the first save replaces it).
std::optional<std::string> notASaveFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (std::filesystem::is_regular_file(status)) return std::nullopt;
  // Tested before `ec`, because looking up a missing path sets an error code as well, and a new
  // game would then be reported as a failure.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec) return "cannot be looked at: " + ec.message();
  if (std::filesystem::is_directory(status)) return "is a folder, not a save file";
  return "is not a regular file, so it is no save file";
}

int show(UserPreferences& prefs, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = prefs.FilePath();
  // The kind of thing at the path is checked before the load problem, so a folder is called a
  // folder and not a damaged save. A missing file passes both checks and is shown as a new game.
  if (const std::optional<std::string> problem = notASaveFile(file)) {
    err << "spellstride save: " << file.string() << " " << *problem
        << "\nThe game would start at level 0 with money 0.\n";
    return 1;
  }
  if (!prefs.LoadProblem().empty()) {
    err << "spellstride save: the save file " << file.string() << " is damaged and cannot be read\n  "
        << prefs.LoadProblem()
        << "\nThe game would start at level 0 with money 0 and, at its next save, keep the file as "
        << unreadableSavePlace(file).string() << ".\n";
    return 1;
  }
  out << "file: " << file.string() << (engine::fileExists(file) ? "" : " (not written yet: a new game)") << "\n";
  printProgress(prefs, out);
  return 0;
}

int write(UserPreferences& prefs, const SaveArgs& args, std::ostream& out, std::ostream& err) {
  // Taken before anything is saved, so it describes the file as it was loaded.
  const bool damaged = !prefs.LoadProblem().empty();
  if (args.action == "reset") {
    prefs.Clear();
  } else {
    // Only the level is replaced; the money stays as the preferences hold it. Show never gets
    // here, so what is not a reset is set-level.
    prefs.playerData.level = args.level;
    prefs.SaveLocal();
  }
  if (damaged && !prefs.KeptUnreadable().empty()) {
    err << "spellstride save: the damaged save file was replaced; it is kept as " << prefs.KeptUnreadable().string()
        << "\n";
  }
  out << "saved to " << prefs.FilePath().string() << "\n";
  printProgress(prefs, out);
  return 0;
}

int run(const SaveArgs& args, const QuietLog& log, std::ostream& out, std::ostream& err) {
  engine::World world;
  UserPreferences* prefs = UserPreferences::instance();
  // Comes after the preferences are fetched, so warnings logged up to that point are included;
  // later ones are not printed.
  log.passWarnings(err);
  return args.action == "show" ? show(*prefs, out, err) : write(*prefs, args, out, err);
}

}  // namespace

const char* saveUsage() {
  return "usage: spellstride save show [--data-dir DIR]\n"
         "       spellstride save set-level N [--data-dir DIR]\n"
         "       spellstride save reset [--data-dir DIR]\n"
         "\n"
         "  show          print the saved level (counted from 0) and money\n"
         "  set-level N   save level N (0 is the first level), keeping the money\n"
         "  reset         save level 0 and money 0\n"
         "  --data-dir D  the data directory holding userPreferences.dat\n"
         "                (default: the per-user data directory)\n";
}

int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<SaveArgs> parsed = parse(args, error);
  if (!parsed) {
    err << "spellstride save: " << error << "\n" << saveUsage();
    return 2;
  }
  if (parsed->help) {
    out << saveUsage();
    return 0;
  }
  if (!parsed->dataDir.empty()) engine::setDataDirectory(parsed->dataDir);

  QuietLog log;
  // Stays 1 when a PlatformError skips the assignment below.
  int code = 1;
  try {
    code = run(*parsed, log, out, err);
  } catch (const engine::PlatformError& e) {
    err << "spellstride save: " << e.what() << "\n";
  }
  return code;
}
