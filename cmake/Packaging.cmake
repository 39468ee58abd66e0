# The Debian package. In a build folder:
#
#     cpack -G DEB
#
# makes brauntrunk_<version>_amd64.deb with everything `cmake --install` lays out (program,
# launcher, icons, AppStream metainfo, manual pages, copyright), installed under /usr. The
# version is the one in project(); the dependencies come from the binary (dpkg-shlibdeps, from
# dpkg-dev) plus the font the window and the chart use. `cmake --install` itself still
# installs into CMAKE_INSTALL_PREFIX (/usr/local unless given).

set(BRAUNTRUNK_PACKAGE_MAINTAINER
    "Brauntrunk maintainers <maintainers@users.noreply.c-seed-2274c454.example>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_PACKAGE_NAME brauntrunk)
set(CPACK_PACKAGE_VENDOR "The Brauntrunk developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BRAUNTRUNK_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Strip the program in the package (Debian ships debugging symbols separately, if at all).
set(CPACK_STRIP_FILES ON)
# Plain `strip` keeps the compiler's .comment and the .note section; drop them as dh_strip does
# (also for `cmake --install --strip`).
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:brauntrunk>\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BRAUNTRUNK_MODULE_DIR}/$<TARGET_FILE_NAME:brauntrunk_chartcommands_module>\"
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BRAUNTRUNK_MODULE_DIR}/$<TARGET_FILE_NAME:brauntrunk-xls>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
# Directories the package creates are rwxr-xr-x whatever the umask of the packager.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME brauntrunk)
# brauntrunk_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRAUNTRUNK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The labels, boxes and chart texts are set in Liberation Sans, which fontconfig must find.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's platform plugin for Wayland sessions; X11 and offscreen come with libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
# Control files owned by root with the modes dpkg expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis, then the extended description: an English paragraph, then a German one.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program: is coffee cooler with the milk in at once or later?")
file(READ ${PROJECT_SOURCE_DIR}/data/package-description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)

include(CPack)
