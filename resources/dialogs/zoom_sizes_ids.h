#pragma once
// Control ids of template 130, Set Zoom Image Sizes: the template, the dialog and its tests name
// the controls from here.
enum ZoomSizesId : int {
    ZOOM_SIZES_LARGEST = 1064,
    ZOOM_SIZES_WIDTH = 1065,
    ZOOM_SIZES_HEIGHT = 1066,
    ZOOM_SIZES_SMALLEST = 1067,
    ZOOM_SIZES_APPLET = 1068,
    ZOOM_SIZES_ORIGINAL = 1069,
    ZOOM_SIZES_ARBITRARY = 1070,
    ZOOM_SIZES_NO_RESIZE = 1071,
};
