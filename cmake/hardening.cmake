# The Linux programs hardened as Debian's default build flags harden a package: fortified C
# library calls, stack protector, format checks, full RELRO with immediate binding, PIE.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The fortified calls need optimisation (glibc warns without it); a level the packager chose in
# CMAKE_CXX_FLAGS stays, as a second definition would be a redefinition warning.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
# Our static libraries go only into programs, so everything is compiled for a position-independent
# executable: -fPIC, which CMake would give them, lets every global function be interposed and so
# keeps the compiler from inlining it.
add_compile_options(-fPIE)
add_link_options(-pie LINKER:-z,relro LINKER:-z,now)
