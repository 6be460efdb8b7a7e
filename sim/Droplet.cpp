/*
 * Keeps the live droplets packed from index 1, so deleting one shifts the index of each droplet
 * behind it.
 */
#include "Droplet.h"

#include "Motion.h"

void AddDroplet(DropletList& list, Real x, Real y, Real vy, Real charge, Real radius) {
    if (list.DropletCount >= MaxDroplets)
        return;
    TDroplet& d = list.Droplets[++list.DropletCount];
    // Clears what a deleted droplet left in this slot; Step.Radius returns to -1, so the first
    // step derives fresh constants.
    d = TDroplet{};
    d.X = x;
    d.Y = y;
    d.VY = vy;
    d.PixX = ViewColumn(x);
    d.PixY = ViewRow(y);
    d.OldPixX = d.PixX;
    d.OldPixY = d.PixY;
    d.Charge = static_cast<double>(charge);
    d.Radius = static_cast<double>(radius);
    d.Number = ++list.DropletsNumbered;
}

void DeleteDroplet(DropletList& list, int index) {
    if (index < 1 || index > list.DropletCount)
        return;
    for (int i = index; i < list.DropletCount; ++i)
        list.Droplets[i] = list.Droplets[i + 1];
    --list.DropletCount;
}
