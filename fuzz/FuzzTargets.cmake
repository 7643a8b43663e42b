# The fuzz target functions (FuzzTargets.h) as a library: linked into every harness of the
# fuzz build, and into the core tests, which replay the inputs kept under tests/fuzz/.
file(GLOB QMQ_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*Target*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/FuzzFiles.cpp)
add_library(qmqfuzztargets STATIC ${QMQ_FUZZ_TARGET_SOURCES})
target_include_directories(qmqfuzztargets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qmqfuzztargets PUBLIC qmqcore)
target_compile_options(qmqfuzztargets PRIVATE ${QMQ_WARNINGS})
