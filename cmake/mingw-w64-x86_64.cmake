# Cross build for 64-bit Windows on Debian: MinGW-w64 (posix threads, so that std::thread and
# friends exist), Qt 6 for MinGW from scripts/windows-qt, the host's Qt tools (moc, uic, rcc),
# and Wine to run what the build makes: the default pairing file, the icon, the tests.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# GCC 12 warns falsely about `"text" + std::string` once inlined for a release (its bug 105651).
set(CMAKE_CXX_FLAGS_INIT -Wno-restrict)

# Where scripts/windows-qt puts the kit; PAARUNG_QT_MINGW in the environment or the cache
# chooses another.
if(NOT PAARUNG_QT_MINGW)
    if(DEFINED ENV{PAARUNG_QT_MINGW})
        set(PAARUNG_QT_MINGW $ENV{PAARUNG_QT_MINGW})
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(PAARUNG_QT_MINGW $ENV{XDG_CACHE_HOME}/paarungseditor/qt6-mingw)
    else()
        set(PAARUNG_QT_MINGW $ENV{HOME}/.cache/paarungseditor/qt6-mingw)
    endif()
endif()
set(PAARUNG_QT_MINGW ${PAARUNG_QT_MINGW} CACHE PATH "Qt 6 for MinGW-w64 (scripts/windows-qt)")
# The try_compile projects read this file again and need the same kit.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PAARUNG_QT_MINGW)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${PAARUNG_QT_MINGW})
list(APPEND CMAKE_PREFIX_PATH ${PAARUNG_QT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config must not offer this machine's Linux libraries (Z3, for one) to the Windows build.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)

# Header-only libraries of this machine, through package files that show only their headers.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64/nlohmann_json CACHE PATH "" FORCE)
# utf8proc compiled from the source of Debian's package (scripts/windows-utf8proc).
set(utf8proc_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64/utf8proc CACHE PATH "" FORCE)

# Qt's build tools run on this machine: those of Debian's qt6-base-dev, the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# Where the MinGW run-time libraries lie that every program needs beside it.
set(PAARUNG_MINGW_RUNTIME_DIRS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

# Custom commands, tests and test discovery run the Windows programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
