// The job file. toml++ reads the text (this is the one file that includes it); a table of keys per
// section then reads each value with the command line's rules and writes it back, so that a new key
// is one line of its section's table.
#include "cam/job/JobFile.h"

// Compiled in here rather than linked: draftlux is linked statically, and Debian ships toml++'s
// compiled part only as a shared library.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
// toml++ 3.3 asserts on some text that it then refuses properly ("[" and a line end): its assertions
// are for its own development, and a debug build of ours must refuse such a job file, not abort.
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "cam/MachineSettings.h"

namespace {

// A job file is a page or two of text; far more is no job file, and toml++ would hold all of it.
constexpr size_t kLargestText = 1 << 20;
// Every "." of a key or table name may nest a table one level deeper, and toml++ goes down the levels
// recursively: a few ten thousand levels overflow the stack. No job comes near this many.
constexpr size_t kMostDots = 4096;

constexpr std::string_view kLaserPost = "grbl-laser";
// A laser cuts at the height it is focused for, through passes rather than depth.
constexpr std::string_view kMillingKeys[] = {"depth", "step_down", "safe_z"};

std::string Place(const std::string& fileName, const toml::source_position& at) {
  return fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

struct TReader {
  const std::string& FileName;
  TJob& Job;

  [[noreturn]] void Fail(const toml::source_position& at, const std::string& what) const {
    throw EJobFileError(Place(FileName, at) + ": " + what);
  }
  [[noreturn]] void Fail(const toml::node& value, std::string_view key, const std::string& what) const {
    Fail(value.source().begin, std::string(key) + ": " + what);
  }
};

// One key of a section: how its value is read into the section's data, and its value's TOML text
// (none when not set). Required keys are always written; the others when they differ from the default.
template <class T>
struct TKey {
  std::string_view Name;
  void (*Read)(const TReader&, T&, const toml::node&, std::string_view key);
  std::optional<std::string> (*Text)(const T&, std::string_view key);
  bool Required = false;
};

// The shortest text that reads back as the same number, "." whatever the locale; no "-0".
std::string NumberText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value).ptr;
  return std::string(text, end);
}

// A TOML basic string.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// An integer or a float of the file as the command line would give it; empty for any other value.
std::string NumberValueText(const toml::node& value) {
  if (const std::optional<int64_t> whole = value.value_exact<int64_t>()) return std::to_string(*whole);
  if (const std::optional<double> number = value.value_exact<double>()) return NumberText(*number);
  return "";
}

double ReadNumber(const TReader& reader, const toml::node& value, std::string_view key) {
  const std::optional<double> number = value.value<double>();
  if (!number || !std::isfinite(*number)) reader.Fail(value, key, "not a number");
  return *number;
}

int ReadWhole(const TReader& reader, const toml::node& value, std::string_view key, int least) {
  const std::optional<int64_t> whole = value.value_exact<int64_t>();
  if (!whole) reader.Fail(value, key, "must be a whole number");
  if (*whole < least) reader.Fail(value, key, "must be at least " + std::to_string(least));
  if (*whole > INT_MAX) reader.Fail(value, key, "must be at most " + std::to_string(INT_MAX));
  return static_cast<int>(*whole);
}

// --- Machine options, kept as the command line's texts ---

std::vector<TJobOption>& OptionsOf(TJob& job) { return job.Machine; }
std::vector<TJobOption>& OptionsOf(TJobOperation& operation) { return operation.Options; }
const std::vector<TJobOption>& OptionsOf(const TJob& job) { return job.Machine; }
const std::vector<TJobOption>& OptionsOf(const TJobOperation& operation) { return operation.Options; }

// The option of TOML key `key`: safe_z is --safe-z.
std::string OptionName(std::string_view key) {
  std::string name(key);
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

const TJobOption* FindOption(const std::vector<TJobOption>& options, std::string_view name) {
  const auto option =
      std::find_if(options.begin(), options.end(), [&](const TJobOption& o) { return o.Name == name; });
  return option == options.end() ? nullptr : &*option;
}

// Checked by SetMachineOption, so that a value is refused for the reason the command line gives.
void AddOption(const TReader& reader, std::vector<TJobOption>& options, const toml::node& value,
               std::string_view key, const std::string& text) {
  const std::string name = OptionName(key);
  TMachineSettings settings;
  const std::string reason = SetMachineOption(settings, name, text);
  if (!reason.empty()) reader.Fail(value, key, reason);
  options.push_back({name, text});
}

template <class T>
void ReadNumberOption(const TReader& reader, T& target, const toml::node& value, std::string_view key) {
  AddOption(reader, OptionsOf(target), value, key, NumberValueText(value));
}

template <class T>
void ReadWordOption(const TReader& reader, T& target, const toml::node& value, std::string_view key) {
  AddOption(reader, OptionsOf(target), value, key, value.value_exact<std::string>().value_or(""));
}

template <class T, bool Quote>
std::optional<std::string> OptionText(const T& target, std::string_view key) {
  const TJobOption* option = FindOption(OptionsOf(target), OptionName(key));
  if (!option) return std::nullopt;
  return Quote ? Quoted(option->Value) : option->Value;
}

template <class T>
constexpr TKey<T> NumberOption(std::string_view key) {
  return {key, ReadNumberOption<T>, OptionText<T, false>};
}
template <class T>
constexpr TKey<T> WordOption(std::string_view key) {
  return {key, ReadWordOption<T>, OptionText<T, true>};
}

// --- Keywords of the job's own ---

template <class E>
struct TWord {
  std::string_view Text;
  E Value;
};

constexpr TWord<TToolChange> kToolChanges[] = {
    {"m6", TToolChange::M6}, {"pause", TToolChange::Pause}, {"split", TToolChange::Split}};
constexpr TWord<TUnassignedLayers> kUnassigned[] = {{"cut", TUnassignedLayers::Cut},
                                                    {"ignore", TUnassignedLayers::Ignore}};
constexpr TWord<TOperationKind> kKinds[] = {{"profile", TOperationKind::Profile},
                                            {"engrave", TOperationKind::Engrave},
                                            {"ignore", TOperationKind::Ignore}};

template <auto Member, const auto& Words, class T>
void ReadWord(const TReader& reader, T& target, const toml::node& value, std::string_view key) {
  const std::optional<std::string> text = value.value_exact<std::string>();
  std::string names;
  for (const auto& word : Words) {
    if (text == word.Text) {
      target.*Member = word.Value;
      return;
    }
    names += (names.empty() ? "" : " or ") + std::string(word.Text);
  }
  reader.Fail(value, key, "must be " + names);
}

template <auto Member, const auto& Words, class T>
std::optional<std::string> WordText(const T& target, std::string_view) {
  for (const auto& word : Words)
    if (word.Value == target.*Member) return Quoted(word.Text);
  return std::nullopt;
}

template <class T, auto Member, const auto& Words>
constexpr TKey<T> Word(std::string_view key, bool required = false) {
  return {key, ReadWord<Member, Words, T>, WordText<Member, Words, T>, required};
}

template <auto Member, class T>
void ReadText(const TReader& reader, T& target, const toml::node& value, std::string_view key) {
  const std::optional<std::string> text = value.value_exact<std::string>();
  if (!text) reader.Fail(value, key, "must be a text");
  target.*Member = *text;
}

template <auto Member, class T>
std::optional<std::string> QuotedText(const T& target, std::string_view) {
  return Quoted(target.*Member);
}

template <class T, auto Member>
constexpr TKey<T> Text(std::string_view key) {
  return {key, ReadText<Member, T>, QuotedText<Member, T>};
}

// --- [machine] ---

void ReadPost(const TReader& reader, TJob& job, const toml::node& value, std::string_view key) {
  const std::string text = value.value_exact<std::string>().value_or("");
  job.Laser = text == kLaserPost;
  if (!job.Laser) {
    TMachineSettings settings;
    const std::string reason = SetMachineOption(settings, "post", text);
    if (!reason.empty()) reader.Fail(value, key, reason + " or " + std::string(kLaserPost));
  }
  job.Machine.push_back({"post", job.Laser ? "grbl" : text});
}

std::optional<std::string> PostText(const TJob& job, std::string_view) {
  if (job.Laser) return Quoted(kLaserPost);
  return OptionText<TJob, true>(job, "post");
}

void ReadMaxPower(const TReader& reader, TJob& job, const toml::node& value, std::string_view key) {
  job.MaxPower = ReadNumber(reader, value, key);
  if (job.MaxPower <= 0) reader.Fail(value, key, "must be above 0");
}

std::optional<std::string> MaxPowerText(const TJob& job, std::string_view) {
  return NumberText(job.MaxPower);
}

// In this order: the post decides which keys a laser job refuses.
constexpr TKey<TJob> kMachineKeys[] = {
    {"post", ReadPost, PostText},
    WordOption<TJob>("units"),
    NumberOption<TJob>("safe_z"),
    Word<TJob, &TJob::ToolChange, kToolChanges>("tool_change"),
    Word<TJob, &TJob::Unassigned, kUnassigned>("unassigned"),
    {"max_power", ReadMaxPower, MaxPowerText},
};

// --- [[tool]] ---

void ReadToolNumber(const TReader& reader, TJobTool& tool, const toml::node& value, std::string_view key) {
  tool.Number = ReadWhole(reader, value, key, 1);
  if (reader.Job.FindTool(tool.Number))
    reader.Fail(value, key, "tool " + std::to_string(tool.Number) + " is in the job already");
}

std::optional<std::string> ToolNumberText(const TJobTool& tool, std::string_view) {
  return std::to_string(tool.Number);
}

// By the rule of --tool-diameter.
void ReadDiameter(const TReader& reader, TJobTool& tool, const toml::node& value, std::string_view key) {
  TMachineSettings settings;
  const std::string reason = SetMachineOption(settings, "tool-diameter", NumberValueText(value));
  if (!reason.empty()) reader.Fail(value, key, reason);
  tool.Diameter = settings.ToolDiameter;
}

std::optional<std::string> DiameterText(const TJobTool& tool, std::string_view) {
  return NumberText(tool.Diameter);
}

constexpr TKey<TJobTool> kToolKeys[] = {
    {"number", ReadToolNumber, ToolNumberText, true},
    {"diameter", ReadDiameter, DiameterText, true},
    Text<TJobTool, &TJobTool::Name>("name"),
};

// --- [[operation]] ---

void ReadLayers(const TReader& reader, TJobOperation& operation, const toml::node& value,
                std::string_view key) {
  const toml::array* layers = value.as_array();
  if (!layers || layers->empty()) reader.Fail(value, key, "must be a list of layer names");
  for (const toml::node& layer : *layers) {
    const std::optional<std::string> name = layer.value_exact<std::string>();
    if (!name) reader.Fail(layer, key, "must be a list of layer names");
    operation.Layers.push_back(*name);
  }
}

std::optional<std::string> LayersText(const TJobOperation& operation, std::string_view) {
  std::string text;
  for (const std::string& layer : operation.Layers) text += (text.empty() ? "" : ", ") + Quoted(layer);
  return "[" + text + "]";
}

void ReadOperationTool(const TReader& reader, TJobOperation& operation, const toml::node& value,
                       std::string_view key) {
  operation.Tool = ReadWhole(reader, value, key, 1);
  if (!reader.Job.FindTool(*operation.Tool))
    reader.Fail(value, key, "no tool " + std::to_string(*operation.Tool) + " in the job");
}

std::optional<std::string> OperationToolText(const TJobOperation& operation, std::string_view) {
  if (!operation.Tool) return std::nullopt;
  return std::to_string(*operation.Tool);
}

void ReadPower(const TReader& reader, TJobOperation& operation, const toml::node& value,
               std::string_view key) {
  const double power = ReadNumber(reader, value, key);
  if (power < 0) reader.Fail(value, key, "must not be negative");
  if (power > reader.Job.MaxPower)
    reader.Fail(value, key, "must be at most " + NumberText(reader.Job.MaxPower) + " (max_power)");
  operation.Power = power;
}

std::optional<std::string> PowerText(const TJobOperation& operation, std::string_view) {
  if (!operation.Power) return std::nullopt;
  return NumberText(*operation.Power);
}

void ReadPasses(const TReader& reader, TJobOperation& operation, const toml::node& value,
                std::string_view key) {
  operation.Passes = ReadWhole(reader, value, key, 1);
}

std::optional<std::string> PassesText(const TJobOperation& operation, std::string_view) {
  return std::to_string(operation.Passes);
}

constexpr TKey<TJobOperation> kOperationKeys[] = {
    Text<TJobOperation, &TJobOperation::Name>("name"),
    {"layers", ReadLayers, LayersText, true},
    Word<TJobOperation, &TJobOperation::Kind, kKinds>("kind", true),
    {"tool", ReadOperationTool, OperationToolText},
    WordOption<TJobOperation>("side"),
    NumberOption<TJobOperation>("depth"),
    NumberOption<TJobOperation>("step_down"),
    NumberOption<TJobOperation>("feed"),
    NumberOption<TJobOperation>("plunge_feed"),
    NumberOption<TJobOperation>("spindle"),
    WordOption<TJobOperation>("order"),
    {"power", ReadPower, PowerText},
    {"passes", ReadPasses, PassesText},
};

// --- Sections ---

// A misspelt key would otherwise pass for one left out.
template <class Known>
void RefuseUnknownKeys(const TReader& reader, const toml::table& table, Known known,
                       const std::string& where) {
  for (const auto& entry : table)
    if (!known(entry.first.str()))
      reader.Fail(entry.first.source().begin,
                  "unknown key \"" + std::string(entry.first.str()) + "\"" + where);
}

template <class T, size_t N>
void ReadKeys(const TReader& reader, T& target, const toml::table& table, const TKey<T> (&keys)[N],
              std::string_view section) {
  const auto known = [&keys](std::string_view name) {
    return std::any_of(std::begin(keys), std::end(keys),
                       [&](const TKey<T>& key) { return key.Name == name; });
  };
  RefuseUnknownKeys(reader, table, known, " in " + std::string(section));
  for (const TKey<T>& key : keys) {
    const toml::node* value = table.get(key.Name);
    if (!value) {
      if (key.Required)
        reader.Fail(table.source().begin, std::string(section) + " without " + std::string(key.Name));
      continue;
    }
    if (reader.Job.Laser &&
        std::find(std::begin(kMillingKeys), std::end(kMillingKeys), key.Name) != std::end(kMillingKeys))
      reader.Fail(*value, key.Name, "not in a laser job (post " + std::string(kLaserPost) + ")");
    key.Read(reader, target, *value, key.Name);
  }
}

// Profiles beside the lines need the tool's diameter, as --side needs --tool-diameter.
void CheckSide(const TReader& reader, const TJobOperation& operation, const toml::table& table) {
  const TJobOption* side = FindOption(operation.Options, "side");
  if (operation.Kind != TOperationKind::Profile || !side || side->Value == "on" || operation.Tool) return;
  reader.Fail(*table.get("side"), "side", side->Value + " needs a tool, for its diameter");
}

// The [[name]] tables of the file; none when it has none.
std::vector<const toml::table*> Tables(const TReader& reader, const toml::table& root,
                                       std::string_view name) {
  std::vector<const toml::table*> tables;
  const toml::node* value = root.get(name);
  if (!value) return tables;
  const std::string refusal = "must be [[" + std::string(name) + "]] tables";
  const toml::array* array = value->as_array();
  if (!array) reader.Fail(*value, name, refusal);
  for (const toml::node& element : *array) {
    if (!element.is_table()) reader.Fail(element, name, refusal);
    tables.push_back(element.as_table());
  }
  return tables;
}

// Into the reader's job: the machine first, then the tools that operations name.
void ReadJob(const TReader& reader, const toml::table& root) {
  const auto known = [](std::string_view name) {
    return name == "machine" || name == "tool" || name == "operation";
  };
  RefuseUnknownKeys(reader, root, known, "");

  TJob& job = reader.Job;
  if (const toml::node* machine = root.get("machine")) {
    if (!machine->is_table()) reader.Fail(*machine, "machine", "must be a [machine] table");
    ReadKeys(reader, job, *machine->as_table(), kMachineKeys, "[machine]");
  }
  for (const toml::table* table : Tables(reader, root, "tool")) {
    TJobTool tool;
    ReadKeys(reader, tool, *table, kToolKeys, "[[tool]]");
    job.Tools.push_back(tool);
  }
  for (const toml::table* table : Tables(reader, root, "operation")) {
    TJobOperation operation;
    operation.Line = static_cast<int>(table->source().begin.line);
    ReadKeys(reader, operation, *table, kOperationKeys, "[[operation]]");
    CheckSide(reader, operation, *table);
    job.Operations.push_back(std::move(operation));
  }
}

// The place of the character at `offset`, counted as toml++ counts: lines from 1, columns in
// characters (UTF-8 sequences) from 1.
toml::source_position PositionOf(std::string_view text, size_t offset) {
  const size_t newline = text.rfind('\n', offset);
  const size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
  const auto line = 1 + std::count(text.begin(), text.begin() + lineStart, '\n');
  const auto column = 1 + std::count_if(text.begin() + lineStart, text.begin() + offset, [](char c) {
                        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                      });
  return {static_cast<toml::source_index>(line), static_cast<toml::source_index>(column)};
}

// Refuses text that toml++ should not be given at all.
void CheckBeforeParsing(std::string_view text, const std::string& fileName) {
  if (text.size() > kLargestText)
    throw EJobFileError(fileName + ": larger than " + std::to_string(kLargestText >> 20) +
                        " MiB, no job file");
  size_t dots = 0;
  for (size_t at = text.find('.'); at != std::string_view::npos; at = text.find('.', at + 1))
    if (++dots > kMostDots)
      throw EJobFileError(Place(fileName, PositionOf(text, at)) + ": more than " + std::to_string(kMostDots) +
                          " dots, nested too deep for a job file");
}

template <class T, size_t N>
void WriteSection(std::string& text, std::string_view header, const T& target, const TKey<T> (&keys)[N]) {
  text += (text.empty() ? "" : "\n") + std::string(header) + "\n";
  for (const TKey<T>& key : keys) {
    const std::optional<std::string> value = key.Text(target, key.Name);
    if (value && (key.Required || value != key.Text(T{}, key.Name)))
      text += std::string(key.Name) + " = " + *value + "\n";
  }
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TJob ParseJob(std::string_view text, const std::string& fileName) {
  CheckBeforeParsing(text, fileName);
  toml::table root;
  try {
    root = toml::parse(text, std::string_view(fileName));
  } catch (const toml::parse_error& e) {
    throw EJobFileError(Place(fileName, e.source().begin) + ": " + OneLine(e.description()));
  }
  TJob job;
  ReadJob(TReader{fileName, job}, root);
  return job;
}

TJob ReadJobFile(const std::string& fileName) {
  const std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(fileName.c_str(), "rb"));
  if (!file) throw EJobFileError(fileName + ": cannot read: " + std::strerror(errno));
  // One byte beyond the largest text, so that a larger file is told as such.
  std::string text(kLargestText + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  if (std::ferror(file.get())) throw EJobFileError(fileName + ": cannot read: " + std::strerror(errno));
  return ParseJob(text, fileName);
}

std::string JobFileText(const TJob& job) {
  std::string text;
  WriteSection(text, "[machine]", job, kMachineKeys);
  for (const TJobTool& tool : job.Tools) WriteSection(text, "[[tool]]", tool, kToolKeys);
  for (const TJobOperation& operation : job.Operations)
    WriteSection(text, "[[operation]]", operation, kOperationKeys);
  return text;
}

void WriteJobFile(const std::string& fileName, const TJob& job) {
  const std::string text = JobFileText(job);
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (!file) throw EJobFileError(fileName + ": cannot write: " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int error = errno;
  if (std::fclose(file) != 0 || !written)
    throw EJobFileError(fileName + ": cannot write: " + std::strerror(written ? errno : error));
}
