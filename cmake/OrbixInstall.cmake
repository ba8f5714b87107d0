# The installed engine: the public headers (engine/include/orbix), one library made of the
# engine's folder libraries (liborbix.a, or liborbix.so with BUILD_SHARED_LIBS), a CMake
# package (find_package(Orbix CONFIG) gives Orbix::Orbix) and orbix.pc for pkg-config.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORBIX_VERSION 1.0.0)
# Every folder library, the application module first; the built-in fonts are compiled in.
set(orbix_parts orbix_app orbix_engine orbix_particles3d orbix_scene3d orbix_models orbix_collision
    orbix_graphics2d orbix_tween orbix_builtin_fonts orbix_audio orbix_audio_device orbix_opengl2
    orbix_renderer orbix_platform orbix_files orbix_core)
# What a program linking the library also links. A sanitizer build's library needs the
# sanitizers' runtimes in the program too.
set(orbix_pkg_modules "sdl2 epoxy libpng libjpeg zlib vorbisfile vorbis ogg assimp freetype2")
set(orbix_link_options "")
if(ORBIX_SANITIZE)
    set(orbix_link_options "-fsanitize=address,undefined")
endif()

if(BUILD_SHARED_LIBS)
    set(orbix_library_type SHARED)
    add_library(orbix_whole SHARED ${CMAKE_CURRENT_LIST_DIR}/package/LibraryVersion.cpp)
    # Every object of every folder library goes in; linking orbix_app after them adds the
    # system libraries they need.
    set(whole_parts "")
    foreach(part IN LISTS orbix_parts)
        list(APPEND whole_parts $<TARGET_FILE:${part}>)
    endforeach()
    add_dependencies(orbix_whole ${orbix_parts})
    target_link_libraries(orbix_whole PRIVATE -Wl,--whole-archive ${whole_parts} -Wl,--no-whole-archive orbix_app)
    set_target_properties(orbix_whole PROPERTIES OUTPUT_NAME orbix VERSION ${ORBIX_VERSION} SOVERSION 1)
    install(TARGETS orbix_whole LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    set(orbix_library_file liborbix.so)
else()
    # The folder archives merged into one with ar's script mode.
    set(orbix_library_type STATIC)
    set(archive ${CMAKE_CURRENT_BINARY_DIR}/liborbix.a)
    set(script "create ${archive}\n")
    foreach(part IN LISTS orbix_parts)
        string(APPEND script "addlib $<TARGET_FILE:${part}>\n")
    endforeach()
    string(APPEND script "save\nend\n")
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/liborbix.mri CONTENT "${script}")
    add_custom_command(OUTPUT ${archive}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
        COMMAND sh -c "${CMAKE_AR} -M < liborbix.mri"
        DEPENDS ${orbix_parts} ${CMAKE_CURRENT_BINARY_DIR}/liborbix.mri
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        COMMENT "Merging the engine's libraries into liborbix.a"
        VERBATIM)
    add_custom_target(orbix_archive ALL DEPENDS ${archive})
    install(FILES ${archive} DESTINATION ${CMAKE_INSTALL_LIBDIR})
    set(orbix_library_file liborbix.a)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/include/orbix DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Orbix)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/OrbixConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/OrbixConfig.cmake
    INSTALL_DESTINATION ${package_dir}
    PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrbixConfigVersion.cmake
    VERSION ${ORBIX_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrbixConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OrbixConfigVersion.cmake
    DESTINATION ${package_dir})

# orbix.pc finds its prefix from its own place, so an installed tree can move.
file(RELATIVE_PATH orbix_pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" orbix_pc_prefix "${orbix_pc_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/orbix.pc.in ${CMAKE_CURRENT_BINARY_DIR}/orbix.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orbix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
