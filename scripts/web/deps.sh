# Sourced by scripts/web.sh: builds the libraries the game links for the browser, from Debian's
# own source packages, with Debian's emscripten, into one prefix (include/, lib/, lib/pkgconfig/).
# Only the parts the game uses are built, each with its cheapest configure path; the chains that do
# not depend on each other run side by side, since a configure step keeps one core busy.
# Any change to this file (or to emscripten's version) gives a new cache key, so a changed recipe
# rebuilds from scratch.
#   build_deps SRC_DIR PREFIX JOBS

deps_recipes=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
deps_packages=(libsdl2 libsdl2-ttf freetype libpng1.6 zlib box2d bullet kissfft libsndfile libsamplerate)
deps_cflags="-O2"

# One CMake configure and build, installed into the prefix; stdout and stderr go to a log per step.
deps_cmake() {
  local name=$1 src=$2; shift 2
  local out=$deps_work/$name
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps_prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include -DCMAKE_PREFIX_PATH="$deps_prefix" \
    -DCMAKE_FIND_ROOT_PATH="$deps_prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_RELEASE="$deps_cflags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$deps_cflags" "$@" >"$deps_logs/$name.configure.log" 2>&1
}

deps_compile() {  # NAME OBJECT_DIR FLAGS... -- SOURCES...
  local name=$1 dir=$2; shift 2
  local flags=() f n=0
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$dir"
  for f in "$@"; do
    emcc -c $deps_cflags "${flags[@]}" "$f" -o "$dir/$(basename "$f").o" >>"$deps_logs/$name.build.log" 2>&1 &
    n=$(( n + 1 ))
    [ $(( n % deps_jobs )) = 0 ] && wait
  done
  wait
  for f in "$@"; do [ -f "$dir/$(basename "$f").o" ] || return 1; done
  emar rcs "$deps_prefix/lib/lib$name.a" "$dir"/*.o
}

deps_pc() {  # NAME VERSION LIBS [CFLAGS]
  cat > "$deps_prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$deps_prefix
Name: $1
Description: $1 for the browser build
Version: $2
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include ${4:-}
PC
}

deps_zlib() {
  local s=$deps_src/zlib
  deps_compile z "$deps_work/zlib" -DHAVE_UNISTD_H -- \
    "$s"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$s"/zlib.h "$s"/zconf.h "$deps_prefix/include/"
  deps_pc zlib 1.2.13 -lz
}

# libpng's prebuilt configuration header is the full default feature set.
deps_png() {
  local s=$deps_src/libpng1.6
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  deps_compile png16 "$deps_work/png" -I"$deps_prefix/include" -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0 -- \
    "$s"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  mkdir -p "$deps_prefix/include/libpng16"
  cp "$s"/png.h "$s"/pngconf.h "$s"/pnglibconf.h "$deps_prefix/include/"
  ln -sf libpng16.a "$deps_prefix/lib/libpng.a"
  deps_pc libpng 1.6.39 -lpng16
}

# FreeType with PNG (the colour emoji are PNG bitmaps) and zlib, nothing else.
deps_freetype() {
  deps_cmake freetype "$deps_src/freetype" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DPNG_LIBRARY="$deps_prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$deps_prefix/include" \
    -DZLIB_LIBRARY="$deps_prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps_prefix/include"
  cmake --build "$deps_work/freetype" -j "$deps_jobs" --target install >"$deps_logs/freetype.build.log" 2>&1
}

# SDL2 without threads; the subsystems the game does not open are left out. Its configure runs
# about 300 checks, each an emscripten compile and link (about six minutes on two cores): their
# answers come from sdl2-checks.cmake beside this file (any check not there still runs).
deps_sdl2() {
  deps_cmake sdl2 "$deps_src/libsdl2" -C "$deps_recipes/sdl2-checks.cmake" -DSDL_LIBSAMPLERATE=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_FILE=ON -DSDL_LOCALE=OFF -DSDL_MISC=ON
  cmake --build "$deps_work/sdl2" -j "$deps_jobs" --target install >"$deps_logs/sdl2.build.log" 2>&1
}

# SDL2_ttf is one file; its CMake build would write no pkg-config file for a static library.
deps_ttf() {
  local s=$deps_src/libsdl2-ttf
  deps_compile SDL2_ttf "$deps_work/ttf" -I"$deps_prefix/include/SDL2" -I"$deps_prefix/include/freetype2" -- "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$deps_prefix/include/SDL2/"
  deps_pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype -lpng16 -lz" "-I\${prefix}/include/SDL2"
}

deps_box2d() {
  deps_cmake box2d "$deps_src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake --build "$deps_work/box2d" -j "$deps_jobs" --target install >"$deps_logs/box2d.build.log" 2>&1
}

# Bullet: the three libraries the game links, headers copied as an install would lay them out.
deps_bullet() {
  local s=$deps_src/bullet
  deps_cmake bullet "$s" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  cmake --build "$deps_work/bullet" -j "$deps_jobs" --target LinearMath BulletCollision BulletDynamics \
    >"$deps_logs/bullet.build.log" 2>&1
  local lib
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$deps_work/bullet" -name "lib$lib.a" | head -1)" "$deps_prefix/lib/"
  done
  mkdir -p "$deps_prefix/include/bullet"
  (cd "$s/src" && find . -name '*.h' \( -path './LinearMath/*' -o -path './BulletCollision/*' -o -path './BulletDynamics/*' \
     -o -name 'btBulletCollisionCommon.h' -o -name 'btBulletDynamicsCommon.h' \) -exec cp --parents {} "$deps_prefix/include/bullet/" \;)
  deps_pc bullet 3.24 "-lBulletDynamics -lBulletCollision -lLinearMath" "-I\${prefix}/include/bullet"
}

deps_kissfft() {
  local s=$deps_src/kissfft
  deps_compile kissfft-float "$deps_work/kissfft" -Dkiss_fft_scalar=float -- "$s/kiss_fft.c" "$s/kiss_fftr.c"
  cp "$s"/kiss_fft.h "$s"/kiss_fftr.h "$s"/_kiss_fft_guts.h "$deps_prefix/include/" 2>/dev/null || cp "$s"/kiss_fft*.h "$deps_prefix/include/"
  deps_pc kissfft-float 131.1.0 -lkissfft-float "-Dkiss_fft_scalar=float"
}

# libsndfile reads WAV and the other plain formats; no codec libraries. Its configure checks
# answers come from sndfile-checks.cmake, as SDL2's do (the type sizes still run).
deps_sndfile() {
  deps_cmake sndfile "$deps_src/libsndfile" -C "$deps_recipes/sndfile-checks.cmake" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DENABLE_PACKAGE_CONFIG=OFF -DINSTALL_PKGCONFIG_MODULE=ON \
    -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF
  cmake --build "$deps_work/sndfile" -j "$deps_jobs" --target install >"$deps_logs/sndfile.build.log" 2>&1
}

deps_samplerate() {
  deps_cmake samplerate "$deps_src/libsamplerate" -DBUILD_TESTING=OFF -DLIBSAMPLERATE_EXAMPLES=OFF -DLIBSAMPLERATE_INSTALL=ON
  cmake --build "$deps_work/samplerate" -j "$deps_jobs" --target install >"$deps_logs/samplerate.build.log" 2>&1
}

deps_step() {  # NAME: runs deps_NAME, timing it, and says where its log is when it fails
  local started=$SECONDS
  if "deps_$1"; then
    echo "   $1: $(( SECONDS - started )) s"
  else
    echo "web: building $1 failed; see $deps_logs/$1.*.log" >&2
    return 1
  fi
}

build_deps() {
  deps_src=$1 deps_prefix=$2 deps_jobs=$3
  deps_work=$deps_prefix.work deps_logs=$deps_prefix.logs
  rm -rf "$deps_prefix" "$deps_work" "$deps_logs"
  mkdir -p "$deps_prefix/include" "$deps_prefix/lib/pkgconfig" "$deps_work" "$deps_logs"
  local pids=()
  (deps_step sdl2) & pids+=($!)
  (deps_step zlib && deps_step png && deps_step freetype && deps_step kissfft && deps_step samplerate) & pids+=($!)
  (deps_step bullet) & pids+=($!)
  (deps_step sndfile && deps_step box2d) & pids+=($!)
  local failed=0 pid
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" = 0 ] && deps_step ttf || failed=1
  rm -rf "$deps_work"
  return "$failed"
}
