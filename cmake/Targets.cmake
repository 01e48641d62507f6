# What the project's targets have in common.

# The build folder is laid out like an installation, so the viewer finds its plug-ins the same way in both.
set(VELLUMKIT_PLUGINS_DIR "lib/vellumkit/plug-ins")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
# Where the plug-in's help command looks for the user guide.
set(VELLUMKIT_GUIDE_FILE "${VELLUMKIT_PLUGINS_DIR}/Morvane/PDFVellumKitHelp_X64.pdf")

# Lets the target, and whoever links it, include FOLDER's headers as "<folder's name>/...". A link stands
# in for the parent folder, which would expose the siblings too: the plug-in cannot include the host.
function(vellumkit_expose_headers target scope folder)
    cmake_path(GET folder FILENAME name)
    set(root "${PROJECT_BINARY_DIR}/include/${name}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${folder}" "${root}/${name}" SYMBOLIC)
    target_include_directories(${target} ${scope} "${root}")
endfunction()

# Makes a target whose precompiled header others can reuse.
function(vellumkit_add_precompiled_header target)
    file(CONFIGURE OUTPUT "${target}.cpp" CONTENT "")
    add_library(${target} OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
    target_link_libraries(${target} PRIVATE ${VELLUMKIT_QT})
    target_precompile_headers(${target} PRIVATE ${VELLUMKIT_COMMON_HEADERS} ${ARGN})
endfunction()

set(VELLUMKIT_QT Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
set(VELLUMKIT_COMMON_HEADERS
    <algorithm> <array> <functional> <memory> <optional> <ranges> <span> <string> <unordered_map>
    <unordered_set> <vector> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFile>
    <QGridLayout> <QImage> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPlainTextEdit> <QPushButton>
    <QTreeWidget> <QtEvents>)
vellumkit_add_precompiled_header(qt_headers)

function(vellumkit_use_qt target)
    target_link_libraries(${target} PUBLIC ${VELLUMKIT_QT})
    target_precompile_headers(${target} REUSE_FROM qt_headers)
endfunction()
