# embed_file(target file symbol): compiles `file` into `target` as
#   extern const unsigned char symbol[]; extern const unsigned long symbol_size;
function(embed_file target file symbol)
  set(out ${CMAKE_BINARY_DIR}/embed/${symbol}.c)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYM=${symbol} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
