// Stands in for libFuzzer where the target is built without it: runs the target once on each file that it is
// given, and on each file in the folders. It fails when there is none.
#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <filesystem>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void Replay(const fs::path& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.string());
    const QByteArray bytes = input.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    for (const fs::path path : std::span(argv + 1, argv + argc)) {
        if (!fs::is_directory(path)) {
            Replay(path);
            ++count;
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                Replay(entry.path());
                ++count;
            }
        }
    }
    std::cout << "Replayed " << count << " inputs\n";
    return count > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
