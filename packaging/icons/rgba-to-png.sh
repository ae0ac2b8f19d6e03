#!/bin/sh
# Writes plorex-N.png, the pictures the icon theme gets, from the window's raw
# pixels plorex-N.rgba (render-rgba.py renders those from plorex.svg), so that
# every installed icon is exactly the window's. Run from this folder after
# render-rgba.py; needs ImageMagick. The output carries no time stamp: the
# same pixels give the same files, 8-bit RGBA as the theme loaders all read.
set -eu
for rgba in plorex-*.rgba; do
    size=${rgba#plorex-}
    size=${size%.rgba}
    convert -size "${size}x$size" -depth 8 "rgba:$rgba" -strip \
        -define png:exclude-chunks=date,time "png32:plorex-$size.png"
done
