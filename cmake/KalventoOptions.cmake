# One interface target carries the language level, the warning set and Qt's
# string-safety defines; every target of the project links it.
add_library(kalvento_options INTERFACE)
target_compile_features(kalvento_options INTERFACE cxx_std_20)
target_compile_options(kalvento_options INTERFACE
    -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(KALVENTO_WERROR)
    target_compile_options(kalvento_options INTERFACE -Werror)
endif()
target_compile_definitions(kalvento_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
# The standard library checks its bounds in every build the tests run in, but
# not in the release build that the benchmarks measure (scripts/bench).
target_compile_definitions(kalvento_options INTERFACE $<$<NOT:$<CONFIG:Release>>:_GLIBCXX_ASSERTIONS>)
if(KALVENTO_SANITIZE)
    target_compile_options(kalvento_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(kalvento_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of one folder (not its sub-folders) so that adding a file
# needs no edit of the build files.
function(kalvento_sources out dir)
    file(GLOB _srcs CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${_srcs} PARENT_SCOPE)
endfunction()
