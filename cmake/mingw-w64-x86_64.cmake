# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain (scripts/ensure-deps.sh
# --cross installs it):
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DQMQ_CORE_ONLY=ON -DQMQ_BENCH=OFF
# Only the toolkit-free core, qmqtool and the core tests are built (QMQ_CORE_ONLY); GoogleTest
# is built from its sources in /usr/src/googletest. With wine installed, tests run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QMQ_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model: the win32 one of g++ 12 has no std::mutex or std::thread.
find_program(CMAKE_C_COMPILER NAMES ${QMQ_MINGW_TRIPLE}-gcc-posix ${QMQ_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QMQ_MINGW_TRIPLE}-g++-posix ${QMQ_MINGW_TRIPLE}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QMQ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QMQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the compiler's runtime statically so the programs start without its DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# With wine the build packs the sample manual and lists the tests as a native build does,
# and ctest runs them; its Windows setup lives in the build folder, its chatter is off.
find_program(QMQ_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(QMQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
                                    ${QMQ_WINE})
endif()
