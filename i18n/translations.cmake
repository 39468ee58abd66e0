# The program's English texts: i18n/brauntrunk_en.ts, compiled by lrelease and built into
# brauntrunk_ui as the resource :/i18n/brauntrunk_en.qm, so the program and every test that links
# the window have them. German is the language the texts are written in and needs no catalogue.
#
# Included from ui/CMakeLists.txt once brauntrunk_ui is defined. The target brauntrunk_ui_lupdate
# (and update_translations, which runs it) brings the catalogue up to date with the sources;
# scripts/check_translations.sh checks that it is, reading the same sources: those that
# i18n/translated_sources.txt lists, a folder (every C++ file and form under it) or a file per
# line. Under ui/ the window's texts; under diagram/ the chart's captions; under model/ the words
# of the quantities and curves and the messages of the reader of measured curves and of the fit,
# marked with BRAUNTRUNK_TR_NOOP and BRAUNTRUNK_TR_NOOP3 (model/translatable.h), which lupdate reads
# as QT_TRANSLATE_NOOP and QT_TRANSLATE_NOOP3.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(brauntrunk_source_list ${PROJECT_SOURCE_DIR}/i18n/translated_sources.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${brauntrunk_source_list})
file(STRINGS ${brauntrunk_source_list} brauntrunk_source_entries)
set(brauntrunk_translated_sources)
foreach(entry IN LISTS brauntrunk_source_entries)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${entry})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${entry}/*.cpp
             ${PROJECT_SOURCE_DIR}/${entry}/*.h ${PROJECT_SOURCE_DIR}/${entry}/*.ui)
        list(APPEND brauntrunk_translated_sources ${found})
    elseif(NOT entry STREQUAL "")
        list(APPEND brauntrunk_translated_sources ${PROJECT_SOURCE_DIR}/${entry})
    endif()
endforeach()

qt_add_translations(brauntrunk_ui
    TS_FILES ${PROJECT_SOURCE_DIR}/i18n/brauntrunk_en.ts
    SOURCES ${brauntrunk_translated_sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    RESOURCE_PREFIX /i18n
    # Without line numbers the catalogue changes only when a text does. The languages, German
    # source and English translation, are those the catalogue states.
    LUPDATE_OPTIONS -locations none
        -tr-function-alias QT_TRANSLATE_NOOP+=BRAUNTRUNK_TR_NOOP,QT_TRANSLATE_NOOP3+=BRAUNTRUNK_TR_NOOP3
    LRELEASE_OPTIONS -silent)
