# How everything is compiled and linked. The flags are the same for all targets, so that they can share
# precompiled headers, and so that the tests link the very objects that make up the plug-in.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-fPIC -fvisibility=hidden -fvisibility-inlines-hidden)
add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Woverloaded-virtual
    -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)

if(VELLUMKIT_WERROR)
    add_compile_options(-Werror)
endif()

if(VELLUMKIT_SANITIZERS)
    add_compile_options(-fsanitize=${VELLUMKIT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELLUMKIT_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # The settings let ccache work with precompiled headers, and across checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${CCACHE}")
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
