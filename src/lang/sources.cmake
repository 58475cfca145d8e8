# The English texts are a data file (english.txt); the build turns it into an
# array of bytes that language_table.cpp reads once.
set(LW_ENGLISH_TEXTS_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/lang/english_texts_data.cpp)
add_custom_command(
    OUTPUT ${LW_ENGLISH_TEXTS_CPP}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/english.txt -DOUTPUT=${LW_ENGLISH_TEXTS_CPP}
            -DSYMBOL=English_Texts -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/english.txt ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    COMMENT "Embedding the English texts"
    VERBATIM)

list(APPEND LW_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/language_table.cpp
    ${LW_ENGLISH_TEXTS_CPP}
    ${CMAKE_CURRENT_LIST_DIR}/language_encoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/language_file.cpp
)
