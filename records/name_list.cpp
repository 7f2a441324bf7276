#include "name_list.h"

namespace shtormal {

std::filesystem::path ExecutableFolder() { return {}; }
std::filesystem::path NamesFilePath() { return NamesFilePath(ExecutableFolder()); }
std::filesystem::path NamesFilePath(const std::filesystem::path& folder) { return folder / NAMES_FILE_NAME; }
WelcomeList ReadWelcomeList(const std::filesystem::path&) { return {}; }
bool NameSortsBefore(const std::string& a, const std::string& b) { return a < b; }
void AddSortedName(std::vector<std::string>& list, const std::string& name) { list.push_back(name); }
int SelectStringIndex(const std::vector<std::string>&, const std::string&) { return -1; }
std::string SettlePlayerName(const std::string& enteredName, const std::filesystem::path&) { return enteredName; }
void StoreLastPlayer(const std::string&, const std::filesystem::path&) {}

}  // namespace shtormal
