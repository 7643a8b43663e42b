# Install rules and the Debian package (cpack -G DEB).
#
# The reader finds its manual folder beside its own executable, so the program and the manual
# it comes with stay together in a folder of their own; bin/ gets a link to the program, which
# the program resolves to its real place (the location of its executable is taken after
# symbolic links are followed):
#
#   bin/qmqmanual -> ../lib/qmqmanual/qmqManual    the launcher (the desktop entry runs it)
#   bin/qmqtool
#   lib/qmqmanual/qmqManual                        the reader
#   lib/qmqmanual/base/                            the sample manual
#   share/applications/qmqmanual.desktop
#   share/icons/hicolor/NxN/apps/qmqmanual.png
#
# A manual folder installed this way belongs to root: the reader keeps each user's settings
# and lists in the user's configuration folder instead.
#
# On Windows everything goes into the prefix itself (qmqManual.exe, qmqtool.exe, base\), a
# folder of the program's own such as C:\Program Files\qmqManual.
include(GNUInstallDirs)
if(WIN32)
  set(QMQ_INSTALL_PROGRAM_DIR .)
  set(QMQ_INSTALL_TOOL_DIR .)
else()
  set(QMQ_INSTALL_PROGRAM_DIR lib/qmqmanual)
  set(QMQ_INSTALL_TOOL_DIR ${CMAKE_INSTALL_BINDIR})
endif()

install(TARGETS qmqtool RUNTIME DESTINATION ${QMQ_INSTALL_TOOL_DIR})

if(NOT QMQ_CORE_ONLY)
  install(TARGETS qmqManual RUNTIME DESTINATION ${QMQ_INSTALL_PROGRAM_DIR})

  # The installed manual is packed on its own, so that nothing a run of the reader leaves in
  # build/base (settings, lists, page files) can reach the package.
  set(QMQ_INSTALL_MANUAL_ROOT ${CMAKE_BINARY_DIR}/install-manual)
  set(QMQ_INSTALL_MANUAL_STAMP ${CMAKE_BINARY_DIR}/install-manual.stamp)
  add_custom_command(
    OUTPUT ${QMQ_INSTALL_MANUAL_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QMQ_INSTALL_MANUAL_ROOT}
    COMMAND $<TARGET_FILE:qmqtool> build ${CMAKE_CURRENT_SOURCE_DIR}/samples
            ${QMQ_INSTALL_MANUAL_ROOT}/base
    COMMAND ${CMAKE_COMMAND} -E touch ${QMQ_INSTALL_MANUAL_STAMP}
    DEPENDS qmqtool ${QMQ_SAMPLE_FILES}
    COMMENT "Packing the sample manual to install into ${QMQ_INSTALL_MANUAL_ROOT}/base"
    VERBATIM)
  add_custom_target(install_manual ALL DEPENDS ${QMQ_INSTALL_MANUAL_STAMP})
  install(DIRECTORY ${QMQ_INSTALL_MANUAL_ROOT}/base DESTINATION ${QMQ_INSTALL_PROGRAM_DIR})

  if(NOT WIN32)
    # A relative link, so that it holds in any prefix and inside the package.
    set(QMQ_LAUNCHER ${CMAKE_BINARY_DIR}/install-launcher/qmqmanual)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-launcher)
    file(CREATE_LINK ../${QMQ_INSTALL_PROGRAM_DIR}/qmqManual ${QMQ_LAUNCHER} SYMBOLIC)
    install(FILES ${QMQ_LAUNCHER} DESTINATION ${CMAKE_INSTALL_BINDIR})

    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/qmqmanual.desktop
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/hicolor
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)
  endif()
endif()

# ---- the Debian package --------------------------------------------------------------------
set(QMQ_PACKAGE_MAINTAINER "qmqManual developers <qmqmanual@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qmqmanual)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QMQ_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for electronic manuals")
set(CPACK_PACKAGE_DESCRIPTION
    "qmqManual shows electronic manuals: a folder with a catalogue of chapters and pages, \
page containers holding the pages as HTML, and GIF drawings. It offers a contents tree, an \
index, title and full-text search, bookmarks, a page history and a picture window. A small \
bilingual sample manual is included; qmqtool inspects and builds manuals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt Widgets and WebEngine with the web engine's
# helper process, the C++ library) come from dpkg-shlibdeps. A font with Chinese characters
# is not linked but needed: without one the manuals' Chinese texts show as boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei | fonts-arphic-uming")
# Qt's own Chinese translations, for the texts of its standard dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
