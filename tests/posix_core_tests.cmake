# What the core's tests use on POSIX systems only.

# An exact reference of the number text, shared by the tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx)
add_library(plorex_float_text_reference STATIC rtl/float_text_reference.cpp)
target_include_directories(plorex_float_text_reference PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(plorex_float_text_reference PUBLIC PkgConfig::GMPXX PRIVATE plorex_warnings)
list(APPEND plorex_core_tests
    rtl/float_to_str_reference_test.cpp
    rtl/decimal_separator_utf8_test.cpp
)

# Locales the tests switch to, compiled into the build tree so that no test
# depends on which locales the machine has generated.
set(PLOREX_TEST_LOCALES ${CMAKE_CURRENT_BINARY_DIR}/locales)
set(locale_outputs)
# Each is LOCALE:CHARACTER_SET; the text mode's tests need the single-byte sets.
foreach(entry ru_RU:UTF-8 en_US:UTF-8 ps_AF:UTF-8 ru_RU:CP1251 ru_RU:KOI8-R)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 locale)
    list(GET parts 1 charset)
    set(output ${PLOREX_TEST_LOCALES}/${locale}.${charset})
    add_custom_command(
        OUTPUT ${output}/LC_NUMERIC
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLOREX_TEST_LOCALES}
        # localedef exits 1 for mere warnings; the output file is what counts.
        COMMAND localedef -i ${locale} -f ${charset} ${output} || test -f ${output}/LC_NUMERIC
        VERBATIM)
    list(APPEND locale_outputs ${output}/LC_NUMERIC)
endforeach()
add_custom_target(plorex_test_locales ALL DEPENDS ${locale_outputs})
