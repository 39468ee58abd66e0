# The program's English texts: i18n/brauntrunk_en.ts, compiled by lrelease and built into
# brauntrunk_ui as the resource :/i18n/brauntrunk_en.qm, so the program and every test that links
# the window have them. German is the language the texts are written in and needs no catalogue.
#
# Included from ui/CMakeLists.txt once brauntrunk_ui is defined. The target brauntrunk_ui_lupdate
# (and update_translations, which runs it) brings the catalogue up to date with the sources;
# scripts/check_translations.sh checks that it is, reading the same sources: every C++ file and
# form under ui/, the C++ files of diagram/ (the chart's captions), those of model/measured/ (the
# messages of the reader of measured curves and of the fit, marked with BRAUNTRUNK_TR_NOOP, which
# lupdate reads as QT_TRANSLATE_NOOP) and main.cpp.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

file(GLOB_RECURSE brauntrunk_translated_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/ui/*.ui
     ${PROJECT_SOURCE_DIR}/diagram/*.cpp ${PROJECT_SOURCE_DIR}/diagram/*.h
     ${PROJECT_SOURCE_DIR}/model/measured/*.cpp ${PROJECT_SOURCE_DIR}/model/measured/*.h)
list(APPEND brauntrunk_translated_sources ${PROJECT_SOURCE_DIR}/main.cpp)

qt_add_translations(brauntrunk_ui
    TS_FILES ${PROJECT_SOURCE_DIR}/i18n/brauntrunk_en.ts
    SOURCES ${brauntrunk_translated_sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    RESOURCE_PREFIX /i18n
    # Without line numbers the catalogue changes only when a text does. The languages, German
    # source and English translation, are those the catalogue states.
    LUPDATE_OPTIONS -locations none -tr-function-alias QT_TRANSLATE_NOOP+=BRAUNTRUNK_TR_NOOP
    LRELEASE_OPTIONS -silent)
