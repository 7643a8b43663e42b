# The sample manual: `qmqtool build` packs samples/ into the manual folder beside the
# executables (build/base), again whenever a sample file or qmqtool changes. A cross build
# runs qmqtool through its emulator (CMAKE_CROSSCOMPILING_EMULATOR) and packs nothing without.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
file(GLOB_RECURSE QMQ_SAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/samples/*)
set(QMQ_SAMPLE_STAMP ${CMAKE_BINARY_DIR}/sample_manual.stamp)
add_custom_command(
  OUTPUT ${QMQ_SAMPLE_STAMP}
  COMMAND qmqtool build ${CMAKE_CURRENT_SOURCE_DIR}/samples ${CMAKE_BINARY_DIR}/base
  COMMAND ${CMAKE_COMMAND} -E touch ${QMQ_SAMPLE_STAMP}
  DEPENDS qmqtool ${QMQ_SAMPLE_FILES}
  COMMENT "Packing the sample manual into ${CMAKE_BINARY_DIR}/base"
  VERBATIM)
add_custom_target(sample_manual ALL DEPENDS ${QMQ_SAMPLE_STAMP})
