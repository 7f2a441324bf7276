// The welcome dialog's list from a Names.ini of many names: reading the
// file, sorting the names and finding the last player.  A hundred thousand
// names must list in well under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "records/cp1251.h"
#include "records/name_list.h"

namespace {

using namespace shtormal;

// A folder with a Names.ini of count names, added in reverse alphabetical
// order (the worst order for adding them one by one to a sorted list).
class NamesFolder {
public:
    explicit NamesFolder(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "shtormal-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::string text = "[Имена]\r\nКол=" + std::to_string(count) + "\r\n";
        for (int i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Игрок%07d", count - i);
            text += "Имя" + std::to_string(i) + "=" + name + "\r\n";
        }
        text += "Посл=Игрок0000000\r\n";
        std::ofstream(File(), std::ios::binary) << Utf8ToCp1251(text).bytes;
    }
    ~NamesFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path File() const { return NamesFilePath(folder_); }

private:
    std::filesystem::path folder_;
};

void BM_ReadWelcomeList(benchmark::State& state) {
    const NamesFolder names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const WelcomeList list = ReadWelcomeList(names.File());
        if (list.names.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("names missing");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ReadWelcomeList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SettleAndStorePlayerName(benchmark::State& state) {
    const NamesFolder names(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SettleAndStorePlayerName("Игрок0000000", names.File()).name);
}
BENCHMARK(BM_SettleAndStorePlayerName)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
