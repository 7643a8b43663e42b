# Sourced by the scripts that draw the program's pictures (make-*.sh in the folders beside it);
# needs ImageMagick's convert.
#
# picture WIDTH HEIGHT CANVAS ARG... OUT.png
#   Draws one picture twice from one list of convert arguments: at WIDTH x HEIGHT as OUT.png,
#   and at twice the width and height as OUT@2x.png, the source the program shows on screens
#   of device pixel ratio 2. The large picture is drawn at its size, not enlarged from the
#   small one, so its edges are as sharp as the small picture's:
#   - every shape goes through x' = 2x + 0.5, which puts the centre of each small pixel onto
#     the centre of its 2 x 2 block: a 1-pixel line becomes a sharp 2-pixel line, and stroke
#     widths and dash lengths double with the shapes;
#   - convert fills a shape that has no outline up to the centres of the pixels on its edge,
#     half a small pixel beyond the shape; in the large drawing such a fill gets an outline
#     of its own colour, one small pixel wide, so that it covers the same blocks;
#   - text (-annotate) is set at twice the point size and twice its offset.
#   A "point" draws one pixel at either size; draw a one-pixel rectangle instead.
picture() {
  local width=$1 height=$2 canvas=$3
  shift 3
  local out=${!#}
  local args=("${@:1:$#-1}")
  local stamp=(-define png:exclude-chunks=date,time)
  convert -size "${width}x${height}" "$canvas" "${args[@]}" "${stamp[@]}" "$out"

  # convert starts with a black fill and no outline; outlined: the large drawing gives the
  # fills their outline of their own colour.
  local fill=black stroke=none strokewidth=1 outlined=1 i=0 arg value
  local large=(-stroke "$fill" -strokewidth 1)
  while [ $i -lt ${#args[@]} ]; do
    arg=${args[$i]}
    value=${args[$((i + 1))]:-}
    case $arg in
      -fill)
        fill=$value
        large+=(-fill "$fill")
        [ "$stroke" = none ] && large+=(-stroke "$fill")
        i=$((i + 2))
        ;;
      -stroke)
        stroke=$value
        if [ "$stroke" = none ]; then
          large+=(-stroke "$fill" -strokewidth 1)
          outlined=1
        else
          large+=(-stroke "$stroke")
          [ $outlined = 1 ] && large+=(-strokewidth "$strokewidth")
          outlined=0
        fi
        i=$((i + 2))
        ;;
      -strokewidth)
        strokewidth=$value
        [ "$stroke" = none ] || large+=(-strokewidth "$strokewidth")
        i=$((i + 2))
        ;;
      -pointsize)
        large+=(-pointsize "$(awk -v p="$value" 'BEGIN { print 2 * p }')")
        i=$((i + 2))
        ;;
      -annotate)
        # Text has no fill-to-the-pixel-centres rule: set it without the added outline.
        [ "$stroke" = none ] && large+=(-stroke none)
        [[ $value =~ ^([+-][0-9.]+)([+-][0-9.]+)$ ]] || {
          echo "picture: -annotate takes an offset +X+Y here, not $value" >&2
          return 1
        }
        large+=(-annotate "$(awk -v x="${BASH_REMATCH[1]}" -v y="${BASH_REMATCH[2]}" \
          'BEGIN { printf "%+g%+g", 2 * x, 2 * y }')" "${args[$((i + 2))]}")
        [ "$stroke" = none ] && large+=(-stroke "$fill")
        i=$((i + 3))
        ;;
      *)
        large+=("$arg")
        i=$((i + 1))
        ;;
    esac
  done
  convert -size "$((2 * width))x$((2 * height))" "$canvas" -affine 2,0,0,2,0.5,0.5 \
    "${large[@]}" "${stamp[@]}" "${out%.png}@2x.png"
}
