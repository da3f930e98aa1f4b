# Every target of the project links this for its warnings and sanitizers.
add_library(ombrak_options INTERFACE)
target_compile_options(ombrak_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wformat=2)
if(OMBRAK_WERROR)
  target_compile_options(ombrak_options INTERFACE -Werror)
endif()
if(OMBRAK_SANITIZE)
  target_compile_options(ombrak_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(ombrak_options INTERFACE -fsanitize=address,undefined)
endif()
if(OMBRAK_FUZZ)
  # The fuzz targets' libraries are instrumented too, so libFuzzer sees the
  # branches of the readers and the game it drives, not only of its harness.
  target_compile_options(ombrak_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(ombrak_options INTERFACE -fsanitize=address,undefined)
endif()
