#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::nrbf::test {

// The Mono peer: the platform's own binary serializer over C# classes of the save record's names,
// compiled at build time into an assembly named Upright (tests/peer/*.cs). It runs as a child process
// from an argument vector, never through a shell.
class Peer {
  public:
    // Why the peer cannot run (no mcs at configure time, no assembly, no mono on PATH), or empty.
    static std::string Problem();

    // Serializes every case of Cases.cs into `folder`: <case>.bin, <case>.graph.json, <case>.save.json.
    // Returns an error message, empty on success.
    static std::string WriteCases(const std::filesystem::path& folder);
    // Has the peers of the newer and the older save record (VersionPeer.cs) write theirs into
    // `folder`: newer.typed.bin, newer.untyped.bin, older.typed.bin, older.untyped.bin.
    static std::string WriteVersionCases(const std::filesystem::path& folder);
    // Deserializes each file; one line per file, the graph as JSON or "error: ...". On a failure to
    // run at all, `error` is set and the result is empty.
    static std::vector<std::string> Read(const std::vector<std::filesystem::path>& files, std::string& error);
    // The same, each line the save record in the save tool's JSON form (GameDataJson).
    static std::vector<std::string> ReadSaves(const std::vector<std::filesystem::path>& files,
                                              std::string& error);

    // The names of the peer's cases, as Cases.cs lists them.
    static const std::vector<std::string>& CaseNames();

  private:
    struct Outcome {
        int exitCode = -1;
        std::string out;
        std::string err;
        std::string failure;  // set when the process could not be run
    };
    static Outcome Run(const std::string& assembly, const std::vector<std::string>& arguments);
    static std::string WriteWith(std::initializer_list<const char*> assemblies,
                                 const std::filesystem::path& folder);
    static std::vector<std::string> ReadWith(const char* command,
                                             const std::vector<std::filesystem::path>& files,
                                             std::string& error);
};

}  // namespace engine::nrbf::test
