# What `cmake --install` puts under its prefix. The tree is laid out as the build folder is, for the viewer finds
# its plug-ins beside itself. Nothing in it names the folder that it was built or installed in: the programs link
# only the system's libraries, so they need no run path, and the tree can be moved anywhere.

install(TARGETS vellumkit RUNTIME DESTINATION bin)
install(TARGETS plugin LIBRARY DESTINATION "${VELLUMKIT_PLUGINS_DIR}")

cmake_path(GET VELLUMKIT_GUIDE_FILE PARENT_PATH guide_folder)
install(FILES "${PROJECT_BINARY_DIR}/${VELLUMKIT_GUIDE_FILE}" DESTINATION "${guide_folder}")
install(FILES "${PROJECT_BINARY_DIR}/share/vellumkit/sample.pdf" DESTINATION share/vellumkit)

# On the desktop the viewer goes by the plug-in's icon: a page and the objects that it is made of.
install(FILES src/host/viewer/vellumkit.desktop DESTINATION share/applications)
install(FILES src/plugin/res/icons/plugin.svg DESTINATION share/icons/hicolor/scalable/apps RENAME vellumkit.svg)
