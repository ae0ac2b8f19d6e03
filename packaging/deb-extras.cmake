# Run by cpack between staging the installation and packing the .deb
# (CPACK_PRE_BUILD_SCRIPTS): what the package holds beyond `make install`.
# Lintian reads a package's overrides from usr/share/lintian/overrides.
# (file(INSTALL) would put DESTDIR, which cpack has set, before the path.)
set(share ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share)
file(MAKE_DIRECTORY ${share}/lintian/overrides)
file(CHMOD ${share}/lintian ${share}/lintian/overrides
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${CPACK_PLOREX_LINTIAN_OVERRIDES} ${share}/lintian/overrides/plorex)
file(CHMOD ${share}/lintian/overrides/plorex PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
