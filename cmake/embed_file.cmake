# Writes a C++ source that holds the bytes of a file as an array, so that a
# data file kept in the source tree is part of the program without being
# read at run time.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DSYMBOL=Name -P embed_file.cmake
# The source defines lw::Name_Data (const unsigned char[], the bytes and a
# closing NUL) and lw::Name_Size (the number of bytes without that NUL).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.new"
"// Written by the build from ${INPUT}: edit that file, not this one.
#include <cstddef>

namespace lw {

extern const unsigned char ${SYMBOL}_Data[];
extern const std::size_t ${SYMBOL}_Size;

const unsigned char ${SYMBOL}_Data[] = {
${bytes}0x00};
const std::size_t ${SYMBOL}_Size = ${size};

} // namespace lw
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
