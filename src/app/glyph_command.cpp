// The glyph tool's sub-commands and options; drawings come one JSON object a line on standard
// input, and one JSON line goes out for each.
#include "app/glyph_command.h"

#include "app/glyph_io.h"
#include "app/glyph_parallel.h"
#include "app/number_option.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"

#include <algorithm>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using nlohmann::json;

// Parses the command line and runs one of three jobs on gesture drawings or templates.
// runGlyphCommand turns options into an exit code and reads the template file before any drawing.
// Both drawing commands send each input line through handleDrawingLine, which skips blanks, parses
// the drawing, calls the command's handler and turns a failure into a JSON error line, so one bad
// line does not end the run. normalize does this in sequence with one recogniser, while recognize
// spreads lines over workers that each own theirs.
constexpr const char* kUsage =
    "usage: spellstride glyph <command> [options]\n"
    "\n"
    "  recognize --templates FILE [--recognizer dollar1|dollarP] [--n 64] [--literal] [--jobs N]\n"
    "      Reads drawings from standard input, one JSON object a line:\n"
    "        {\"points\": [[x, y, stroke], ...], \"id\": ...}\n"
    "      and writes one line for each: {\"id\": ..., \"name\": ..., \"value\": ...}.\n"
    "      The value is the $1 score (1 at best) or the $P distance (0 at best); the name is\n"
    "      null when no template took part. --literal uses the step-by-step path instead of\n"
    "      the cached one (same results, slower). --jobs N recognises on N threads (1 to\n"
    "      256; default: one per core); the lines still come out in input order.\n"
    "  normalize [--recognizer dollar1|dollarP] [--n 64] [--step RAW|RESAMPLED|ROTATED|SCALED|TRANSLATED]\n"
    "      Reads drawings the same way and writes {\"id\": ..., \"points\": [[x, y, stroke], ...]},\n"
    "      the output of the chosen normalisation stage (default TRANSLATED).\n"
    "  list --templates FILE\n"
    "      Writes {\"name\": ..., \"count\": ..., \"points\": [...]} for each template name, in order\n"
    "      of first appearance: how many templates have it and how many points each has.\n"
    "\n"
    "FILE is a GesturesData asset file ({\"type\": \"GesturesData\", \"fields\": {...}}; its\n"
    "RawTemplates are used, as in the game) or a JSON array of\n"
    "{\"name\": ..., \"points\": [[x, y, stroke], ...]} records. Coordinates may be null, \"NaN\",\n"
    "\"Infinity\" or \"-Infinity\", and values are written back the same way; the stroke may\n"
    "be left out (0). n is 1 to 1024. A drawing has at most 100000 points, a line at most\n"
    "16777216 bytes, a template file at most 64 MB.\n"
    "A line that cannot be read gets {\"line\": N, \"error\": ...} and the rest goes on. $P's error\n"
    "lines (fewer points than n) go to standard error, at most 1024 bytes of them a drawing.\n"
    "Exit code: 0 all lines handled, 1 some line had an error, 2 bad arguments or template file.\n";

// Upper bound accepted for --n, the point count passed to the recognisers.
constexpr std::int32_t kMaxPoints = 1024;
constexpr int kMaxJobs = 256;

struct GlyphOptions {
  std::string command;
  std::string templates;
  std::string recognizer = "dollar1";
  std::int32_t n = 64;
  Step step = Step::TRANSLATED;
  bool literal = false;
  int jobs = 0;  // 0: one per core
  bool help = false;
};

// nullopt and a message on bad arguments.
std::optional<GlyphOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
  GlyphOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again. For "--n 32" the loop continues after 32. It returns null when the option came
    // last. Whatever follows is taken, even a word that starts with a dash.
    const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later on the line still gives an error
      // instead of the help text.
      o.help = true;
    } else if (a == "--literal") {
      o.literal = true;
    } else if (a == "--templates" || a == "--recognizer" || a == "--n" || a == "--step" || a == "--jobs") {
      const std::string* v = value();
      if (!v) {
        error = a + " needs a value";
        return std::nullopt;
      }
      if (a == "--templates") o.templates = *v;
      if (a == "--recognizer") o.recognizer = *v;
      if (a == "--n") {
        // On a bad number parseWholeOption leaves its message in error, so only the empty result
        // is returned here.
        const auto n = parseWholeOption(a, *v, 1, kMaxPoints, error);
        if (!n) return std::nullopt;
        o.n = static_cast<std::int32_t>(*n);
      }
      if (a == "--jobs") {
        const auto jobs = parseWholeOption(a, *v, 1, kMaxJobs, error);
        if (!jobs) return std::nullopt;
        o.jobs = static_cast<int>(*jobs);
      }
      if (a == "--step") {
        const auto step = ParseStep(*v);
        if (!step) {
          error = "--step must be RAW, RESAMPLED, ROTATED, SCALED or TRANSLATED, not '" + *v + "'";
          return std::nullopt;
        }
        o.step = *step;
      }
    } else if (o.command.empty() && !a.starts_with("-")) {
      // The first bare word is the command. A second one falls through to the unknown argument
      // error, as does an unknown dash option.
      o.command = a;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Help returns before the checks below, so it needs neither a command nor a template file.
  if (o.help) return o;
  if (o.command != "recognize" && o.command != "normalize" && o.command != "list") {
    error = o.command.empty() ? "a command is needed" : "unknown command '" + o.command + "'";
    return std::nullopt;
  }
  if (o.recognizer != "dollar1" && o.recognizer != "dollarP") {
    error = "--recognizer must be dollar1 or dollarP, not '" + o.recognizer + "'";
    return std::nullopt;
  }
  // normalize works on the drawings alone; the other two commands read templates.
  if (o.command != "normalize" && o.templates.empty()) {
    error = o.command + " needs --templates FILE";
    return std::nullopt;
  }
  return o;
}

// The line's error, or nullopt once `handle` has written its result; `id` is the drawing's.
template <class Handle>
std::optional<std::string> handleLine(const std::string& line, std::ostream& out, Handle& handle, json& id) {
  try {
    auto drawing = readGlyphDrawing(line);
    // Nothing was parsed, so id stays null and the error line carries only the line number.
    if (!drawing) return drawing.Error;
    auto failure = handle(*drawing.Value, out);
    // The id is handed back only on failure, so that the error line can name the drawing. On
    // success the handler has already written it.
    if (failure) id = std::move(drawing.Value->id);
    return failure;
  } catch (const std::bad_alloc&) {
    // One huge drawing must not end the run for the lines after it.
    return "out of memory while handling this line";
  }
}

// Calls handle(drawing) for a non-blank line, or writes the line's error; false if it failed.
template <class Handle>
bool handleDrawingLine(const std::string& line, LineRead read, long number, std::ostream& out, Handle&& handle) {
  // A blank line counts as handled and gives no output. Its number is still used up, so reported
  // numbers match the input.
  if (read == LineRead::Line && line.find_first_not_of(" \t\r") == std::string::npos) return true;
  json id;
  // The length verdict comes first: an overlong line is reported without being parsed.
  const std::optional<std::string> failure = read == LineRead::TooLong
                                                 ? "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes"
                                                 : handleLine(line, out, handle, id);
  if (!failure) return true;
  json report = {{"line", number}, {"error", *failure}};
  if (!id.is_null()) report["id"] = std::move(id);
  // The parser's message quotes the bytes it stopped at, which need not be UTF-8.
  out << report.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  return false;
}

// Calls handle(drawing) for every non-blank line, or writes the line's error; false if any failed.
template <class Handle>
bool forEachDrawing(std::istream& in, std::ostream& out, Handle&& handle) {
  bool allRead = true;
  std::string line;
  LineReader reader(in);
  for (long number = 1;; ++number) {
    const LineRead read = reader.next(line);
    if (read == LineRead::End) break;
    // The call stands on the left of && on purpose. The other way round, the first failure would
    // short-circuit it and the remaining lines would be skipped.
    allRead = handleDrawingLine(line, read, number, out, handle) && allRead;
  }
  return allRead;
}

// The $P error lines of one drawing, kept to their first kMaxBytes: a drawing far shorter than
// n makes one for nearly every template and start, hundreds of kilobytes.
class LineErrors {
 public:
  static constexpr std::size_t kMaxBytes = 1024;

  void add(std::string_view error) {
    // Counts what the line takes up in the text: prefix, message and newline. A 92-byte message
    // makes 100 bytes, so ten fit in the 1024 and the eleventh sets the cut.
    const std::size_t size = kPrefix.size() + error.size() + 1;
    // Counted before the limit is checked, so the totals in the closing line include the lines
    // left out.
    ++lines_;
    bytes_ += size;
    // Once one line has been dropped, later ones are too, even if short enough to fit. The kept
    // text is therefore an unbroken beginning of the errors.
    if (cut_ || text_.size() + size > kMaxBytes) {
      cut_ = true;
      return;
    }
    text_.append(kPrefix).append(error).push_back('\n');
  }

  // The lines kept, and when some were left out a last one saying how many; then empty again.
  std::string take(long number) {
    // The closing line is added on top of kMaxBytes, so the result can be somewhat longer than the
    // limit. The size it names is that of the kept text, read before this line is appended.
    if (cut_)
      text_ += std::string(kPrefix) + "... line " + std::to_string(number) + ": " + std::to_string(lines_) +
               " error lines, " + std::to_string(bytes_) + " bytes in all; the first " + std::to_string(text_.size()) +
               " bytes are above\n";
    lines_ = bytes_ = 0;
    cut_ = false;
    // Hands the text out and leaves an empty string behind, ready for the next drawing.
    return std::exchange(text_, {});
  }

 private:
  static constexpr std::string_view kPrefix = "glyph: ";
  std::string text_;
  std::size_t lines_ = 0, bytes_ = 0;
  bool cut_ = false;
};

// One thread's recognisers: they cache template normalisations and are not shared.
struct RecognizerPair {
  LineErrors errors;  // of the line being recognised
  DollarOneRecognizer dollarOne;
  // The callback holds the address of this object, so a RecognizerPair must stay where it was
  // built.
  DollarPRecognizer dollarP{[this](std::string_view line) { errors.add(line); }};
};

int recognize(const GlyphOptions& o, const std::vector<GestureTemplate>& templates, std::istream& in, std::ostream& out,
              std::ostream& err) {
  // hardware_concurrency may return 0 when the count is unknown; max turns that into one worker.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::unique_ptr<RecognizerPair>> workers;
  // Each pair is allocated on its own, so growing the vector moves pointers and not the pairs,
  // whose callbacks point back at them.
  for (int w = 0; w < jobs; ++w) workers.push_back(std::make_unique<RecognizerPair>());
  const bool useP = o.recognizer == "dollarP";
  // Handles one line with the recognisers of the given worker. Because they hold caches and
  // collected errors, two threads must not use the same worker number at once. The other captures
  // are only read.
  const auto recognizeLine = [&](int worker, long number, const std::string& line, LineRead read) {
    RecognizerPair& r = *workers[static_cast<std::size_t>(worker)];
    // Output goes to a local buffer instead of the shared stream, so that results finished out of
    // order can still be written in input order.
    std::ostringstream sink;
    GlyphLineOutput output;
    output.ok = handleDrawingLine(line, read, number, sink,
                                  [&](const GlyphDrawing& d, std::ostream& s) -> std::optional<std::string> {
                                    const std::optional<RecognitionResult> result =
                                        useP ? (o.literal ? r.dollarP.DoRecognitionLiteral(d.points, o.n, templates)
                                                          : r.dollarP.DoRecognition(d.points, o.n, templates))
                                             : (o.literal ? r.dollarOne.DoRecognitionLiteral(d.points, o.n, templates)
                                                          : r.dollarOne.DoRecognition(d.points, o.n, templates));
                                    // A missing result is an error for this line. It differs from
                                    // a result without a matching template, which is written as a
                                    // normal line.
                                    if (!result) return "the drawing has no points";
                                    s << glyphResultJson(d.id, *result).dump() << '\n';
                                    return std::nullopt;
                                  });
    output.out = std::move(sink).str();
    // Taken after every line, failed ones included, or the errors of one drawing would show up
    // under the next.
    output.err = r.errors.take(number);
    return output;
  };
  return forEachLineInParallel(in, out, err, jobs, recognizeLine) ? 0 : 1;
}

int normalize(const GlyphOptions& o, std::istream& in, std::ostream& out) {
  std::unique_ptr<IRecognizer> recognizer;
  if (o.recognizer == "dollarP")
    recognizer = std::make_unique<DollarPRecognizer>();
  else
    recognizer = std::make_unique<DollarOneRecognizer>();
  // Lines are handled one after another on this thread, so the handler can write straight to the
  // output and share one recogniser.
  const bool allRead =
      forEachDrawing(in, out, [&](const GlyphDrawing& d, std::ostream& sink) -> std::optional<std::string> {
        json line = {{"points", glyphPointsJson(recognizer->Normalize(d.points, o.n, o.step))}};
        // A drawing without an id gets a line without that key, not a null one.
        if (!d.id.is_null()) line["id"] = d.id;
        sink << line.dump() << '\n';
        return std::nullopt;
      });
  return allRead ? 0 : 1;
}

int list(const std::vector<GestureTemplate>& templates, std::ostream& out) {
  // Two parallel vectors: counts[i] holds the point counts of the templates named names[i].
  // Templates a, b, a with 60, 64 and 70 points give a with count 2 and points [60, 70], then b
  // with count 1 and points [64].
  std::vector<std::string> names;
  std::vector<json> counts;
  for (const GestureTemplate& t : templates) {
    auto it = std::find(names.begin(), names.end(), t.Name);
    if (it == names.end()) {
      names.push_back(t.Name);
      counts.push_back(json::array());
      // push_back may have moved the elements and made the old iterator invalid, so it is set
      // again to the name just added.
      it = names.end() - 1;
    }
    counts[static_cast<std::size_t>(it - names.begin())].push_back(t.Points->size());
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    out << json{{"name", names[i]}, {"count", counts[i].size()}, {"points", counts[i]}}.dump() << '\n';
  return 0;
}

}  // namespace

int runGlyphCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options = parseOptions(args, error);
  // Bad arguments put the message and the usage on the error stream, so standard output holds only
  // results.
  if (!options) {
    err << "glyph: " << error << "\n\n" << kUsage;
    return 2;
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }
  // Runs before the templates are read, because it needs none and its file name may be empty.
  if (options->command == "normalize") return normalize(*options, in, out);
  const auto templates = readGlyphTemplates(options->templates);
  // A template file that cannot be used ends the command with code 2 before any drawing is read
  // from the input.
  if (!templates) {
    err << "glyph: " << templates.Error << '\n';
    return 2;
  }
  if (options->command == "list") return list(*templates.Value, out);
  return recognize(*options, *templates.Value, in, out, err);
}
