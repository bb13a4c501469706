# Build flavours for the hostile-conditions tests, each in its own build folder:
#   QUELLARN_SANITIZE_THREAD  everything with ThreadSanitizer (the stress test)
#   QUELLARN_FUZZ             everything instrumented for libFuzzer with AddressSanitizer
#                             and UndefinedBehaviorSanitizer; needs clang
option (QUELLARN_SANITIZE_THREAD "Build everything with ThreadSanitizer" OFF)
option (QUELLARN_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if (QUELLARN_SANITIZE_THREAD AND (QUELLARN_SANITIZE OR QUELLARN_FUZZ))
    message (FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: use another build folder")
endif()

if (QUELLARN_SANITIZE_THREAD)
    add_compile_options (-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options (-fsanitize=thread)
endif()

if (QUELLARN_FUZZ)
    if (NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message (FATAL_ERROR "QUELLARN_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()

    # The shared code gets the coverage instrumentation; only the fuzz targets link
    # libFuzzer's main.
    add_compile_options (-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options (-fsanitize=address,undefined)
endif()
