# Splits the .cpp files below DIR into toolkit-free core files and Qt class files.
# A file whose name starts with "C" and a capital letter holds one Qt-derived class;
# main.cpp belongs to the program, not to a library. scripts/check-source.sh checks that the
# name tells the truth: no Qt header on the core side, Qt used in every C-named file.
function(qmq_split_sources dir core_var gui_var)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(core)
  set(gui)
  foreach(f IN LISTS all)
    get_filename_component(name ${f} NAME)
    if(name STREQUAL "main.cpp")
      continue()
    elseif(name MATCHES "^C[A-Z]")
      list(APPEND gui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  set(${core_var} ${core} PARENT_SCOPE)
  set(${gui_var} ${gui} PARENT_SCOPE)
endfunction()
