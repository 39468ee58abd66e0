# Removes every file that the last `cmake --install` from this build folder put in place, as
# listed in its install_manifest.txt. Run through the `uninstall` target:
#   cmake --build <build folder> --target uninstall
# The manifest leaves out DESTDIR: after a staged install (DESTDIR=/stage cmake --install ...)
# uninstall with the same DESTDIR set.
# Directories are left alone: they may be shared with other programs (share/applications, ...).
if(NOT DEFINED MANIFEST)
    message(FATAL_ERROR "uninstall.cmake: call it with -DMANIFEST=<build folder>/install_manifest.txt")
endif()
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist. "
                        "It is written by `cmake --install` from this build folder.")
endif()

file(STRINGS "${MANIFEST}" installed_files)
set(failed "")
foreach(listed IN LISTS installed_files)
    set(installed "$ENV{DESTDIR}${listed}")
    if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
        message(STATUS "Removing ${installed}")
        file(REMOVE "${installed}")
        if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
            list(APPEND failed "${installed}")
        endif()
    else()
        message(STATUS "Already gone: ${installed}")
    endif()
endforeach()

if(failed)
    list(JOIN failed "\n  " failed_text)
    message(FATAL_ERROR "Could not remove (installed with sudo? then uninstall with sudo too):\n"
                        "  ${failed_text}")
endif()
