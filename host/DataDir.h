// Where the host finds its data pack when no --data is given.
#pragma once

#include <string>
#include <vector>

namespace host {

// The folders tried, in order: the pack of the build the program was run from
// (<exe>/../pack), the pack installed beside the program (<exe>/../share/vornhold), then the
// configured install folder.
std::vector<std::string> dataCandidates(const std::string& exeDir, const std::string& installedDir);

// The first candidate that holds a pack ("GameRes/"), or "" when none does; `looked` lists every
// folder tried, for the message.
std::string findDataDir(const std::vector<std::string>& candidates, std::string& looked);

// Folder of the running program, from /proc/self/exe; "" when it cannot be read.
std::string executableDir();

}  // namespace host
