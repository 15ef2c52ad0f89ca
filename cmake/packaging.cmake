# A Debian package of the installed tree: cpack -G DEB in the build folder.
# scripts/check-install builds it and runs lintian on it.
include(GNUInstallDirs)
set(ZUP_PACKAGE_CONTACT "ZUP Reader maintainers <zup-reader@users.invalid>"
    CACHE STRING "The package's maintainer, as Name <address>")

# The package's documents: the copyright and the changelog, compressed as
# Debian keeps a changelog (gzip -9n: no name, no time, reproducible).
set(ZUP_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in ${ZUP_DOC_DIR}/changelog @ONLY)
find_program(ZUP_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ZUP_DOC_DIR}/changelog.gz
                   COMMAND ${ZUP_GZIP} -9nf -k ${ZUP_DOC_DIR}/changelog
                   DEPENDS ${ZUP_DOC_DIR}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(zup_package_docs ALL DEPENDS ${ZUP_DOC_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/res/debian/copyright ${ZUP_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME zupreader)
set(CPACK_PACKAGE_VENDOR "ZUP Reader")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader and manager for ZUP packets of BASIC snippets")
# The extended description (CPack puts the summary before it and indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZUP Reader browses folders of ZUP packets: archives of BASIC source
snippets (QuickBASIC, QBasic, PowerBASIC, PDS and other dialects)
collected into topic packets. It lists and shows snippets, searches
across packets, extracts snippets and the files they carry, adds,
moves, edits and deletes snippets, and bundles packets for
distribution.

The package holds the window program zupreader and zup, a
command-line companion that does the same work on the same files.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY zupreader)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${ZUP_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZUP_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Folders as Debian's policy has them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
