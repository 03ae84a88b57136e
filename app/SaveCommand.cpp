/*
 * Converts between a save file and its JSON form. RunSaveCommand picks the direction from the
 * words given; Show reads, decodes and prints, while Write reads JSON, encodes it and replaces the
 * target. Each step runs only if the one before succeeded, and a failure goes through Fail, which
 * prints one line and supplies the exit code.
 */
#include "app/SaveCommand.h"

#include <span>

#include "engine/core/OneLine.h"
#include "engine/prefs/AtomicFile.h"
#include "sdk/save_data/GameDataJson.h"
#include "sdk/save_data/SaveDataCodec.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::SaveData::GameDataJson;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;

constexpr int kBadInput = 1;
constexpr int kUsageError = 2;

// The whole file, or an error naming it.
bool ReadWhole(const std::string& path, std::string& contents, std::string& error) {
    // On failure contents is left untouched and error is set. Only an absent file gets its message
    // here; other failures pass on the reader's own reason.
    auto read = engine::AtomicFile::Read(path);
    if (read.status == engine::AtomicFile::ReadStatus::Ok) {
        contents = std::move(read.contents);
        return true;
    }
    error =
        read.status == engine::AtomicFile::ReadStatus::Absent ? "'" + path + "' does not exist" : read.error;
    return false;
}

// The reason echoes names and paths from outside, which may hold any byte.
int Fail(std::ostream& err, const std::string& command, const std::string& reason) {
    err << "upright save " << command << ": " << engine::OneLine(reason) << '\n';
    return kBadInput;
}

int Show(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string bytes, error;
    if (!ReadWhole(file, bytes, error))
        return Fail(err, "show", error);
    // The span only views bytes, which has to stay alive while Decode runs.
    auto decoded =
        SaveDataCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.Ok())
        return Fail(err, "show", file + ": " + decoded.error);
    out << GameDataJson::ToJson(*decoded.data) << '\n';
    return 0;
}

int Write(const std::string& jsonFile, const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!ReadWhole(jsonFile, text, error))
        return Fail(err, "write", error);
    auto parsed = GameDataJson::FromJson(text);
    if (!parsed.Ok())
        return Fail(err, "write", jsonFile + ": " + parsed.error);
    auto encoded = SaveDataCodec::Encode(*parsed.data);
    if (!encoded.Ok())
        return Fail(err, "write", jsonFile + ": " + encoded.error);
    // The target is touched only here, after parsing and encoding have both succeeded, so bad JSON
    // leaves an existing save as it was.
    error = engine::AtomicFile::Replace(file, std::string(encoded.bytes.begin(), encoded.bytes.end()));
    if (!error.empty())
        return Fail(err, "write", error);
    out << "wrote " << file << " (" << encoded.bytes.size() << " bytes)\n";
    return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The word count must match exactly: "show" with two files falls through to the usage line and
    // returns 2.
    if (args.size() == 2 && args[0] == "show")
        return Show(args[1], out, err);
    if (args.size() == 3 && args[0] == "write")
        return Write(args[1], args[2], out, err);
    err << "usage: upright save show FILE | upright save write JSONFILE FILE\n";
    return kUsageError;
}

}  // namespace Upright
