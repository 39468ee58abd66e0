# brauntrunk_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [ENVIRONMENT <VAR=value...>])
#
# Builds one QtTest executable and registers it with CTest. Every test runs on Qt's
# offscreen platform, so no display is needed; extra ENVIRONMENT entries are added on top.
function(brauntrunk_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${name})
    brauntrunk_test_environment(${name} ${ARG_ENVIRONMENT})
endfunction()

# brauntrunk_add_test_run(<test name> <executable target> [ENVIRONMENT <VAR=value...>])
#
# Registers one more run of an existing test executable, for example under another locale.
function(brauntrunk_add_test_run name target)
    cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
    add_test(NAME ${name} COMMAND ${target})
    brauntrunk_test_environment(${name} ${ARG_ENVIRONMENT})
endfunction()

function(brauntrunk_test_environment name)
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANG=C.UTF-8" ${ARGN})
    if(BRAUNTRUNK_SANITIZE)
        list(APPEND env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()
