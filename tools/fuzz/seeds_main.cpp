// usage: fuzz_seeds content|tree FOLDER
// Writes the target's seeds into the folder, as seed-1 and so on, in place of those that are there.
#include "seeds.h"

#include <QDir>
#include <QFile>

#include <iostream>

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
    const std::string target = argc == 3 ? argv[1] : "";
    if (target != "content" && target != "tree") {
        std::cerr << "usage: fuzz_seeds content|tree FOLDER\n";
        return kUsageError;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(".")) {
        std::cerr << "Cannot make " << argv[2] << '\n';
        return EXIT_FAILURE;
    }
    const std::vector<QByteArray> seeds = target == "content" ? ContentSeeds() : TreeSeeds();
    for (int index = 0; const QByteArray& seed : seeds) {
        QFile file(folder.filePath(QString("seed-%1").arg(++index)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) {
            std::cerr << "Cannot write " << file.fileName().toStdString() << '\n';
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
