// A way from a dealt board to the solved one, for tests that must finish a
// game, or to any other board, for tests that must show a known one: a
// weighted A* search (Manhattan distance plus linear conflicts), short
// rather than shortest, found in well under a second for any deal. Cells
// are the 16 numbers in reading order, 0 the empty cell; the solved board is
// 1-15 with the empty cell last.

const kSide = 4;

const kSolved = [...Array(15).keys()].map(i => i + 1).concat(0);

// `goal` is where each tile belongs: goal[tile] its cell.
function heuristic(cells, goal) {
  let h = 0;
  for (let i = 0; i < 16; ++i) {
    const t = cells[i];
    if (t) h += Math.abs((goal[t] >> 2) - (i >> 2)) + Math.abs((goal[t] & 3) - (i & 3));
  }
  // Two tiles in their goal row (or column) in the wrong order: one must
  // step aside, two moves more.
  for (let line = 0; line < kSide; ++line) {
    for (let a = 0; a < kSide; ++a) {
      for (let b = a + 1; b < kSide; ++b) {
        const ra = cells[line * 4 + a], rb = cells[line * 4 + b];
        if (ra && rb && goal[ra] >> 2 === line && goal[rb] >> 2 === line && goal[ra] > goal[rb]) h += 2;
        const ca = cells[a * 4 + line], cb = cells[b * 4 + line];
        if (ca && cb && (goal[ca] & 3) === line && (goal[cb] & 3) === line && goal[ca] > goal[cb]) h += 2;
      }
    }
  }
  return h;
}

function isSolvable(cells) {
  const tiles = cells.filter(t => t);
  let inversions = 0;
  for (let i = 0; i < tiles.length; ++i) for (let j = i + 1; j < tiles.length; ++j) if (tiles[i] > tiles[j]) ++inversions;
  const blankRowFromBottom = kSide - (cells.indexOf(0) >> 2);
  return (inversions + blankRowFromBottom) % 2 === 1;
}

// A binary heap of [priority, order, item]: ties go to the earlier entry,
// so a board is always solved the same way.
class Heap {
  constructor() { this.items = []; }
  get size() { return this.items.length; }
  less(a, b) { return a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]); }
  push(entry) {
    const items = this.items;
    items.push(entry);
    for (let i = items.length - 1; i > 0;) {
      const parent = (i - 1) >> 1;
      if (!this.less(items[i], items[parent])) break;
      [items[i], items[parent]] = [items[parent], items[i]];
      i = parent;
    }
  }
  pop() {
    const items = this.items, top = items[0], last = items.pop();
    if (items.length) {
      items[0] = last;
      for (let i = 0;;) {
        const l = 2 * i + 1, r = l + 1;
        let m = i;
        if (l < items.length && this.less(items[l], items[m])) m = l;
        if (r < items.length && this.less(items[r], items[m])) m = r;
        if (m === i) break;
        [items[i], items[m]] = [items[m], items[i]];
        i = m;
      }
    }
    return top;
  }
}

// The tiles to slide one at a time to `target`, or null when the search
// gives up. On the way it never passes the solved board, where the game
// would end.
function search(start, target, weight, limit) {
  const key = cells => cells.join(',');
  const goal = [];
  target.forEach((tile, i) => { goal[tile] = i; });
  const solved = key(kSolved), end = key(target);
  const seen = new Map([[key(start), null]]);
  const heap = new Heap();
  let order = 0;
  heap.push([weight * heuristic(start, goal), order++, {cells: start, g: 0}]);
  while (heap.size && seen.size < limit) {
    const {cells, g} = heap.pop()[2];
    const blank = cells.indexOf(0);
    if (key(cells) === end) {
      const tiles = [];
      for (let k = key(cells), step; (step = seen.get(k)); k = step.from) tiles.unshift(step.tile);
      return tiles;
    }
    for (const to of [blank - 4, blank + 4, blank % 4 ? blank - 1 : -1, blank % 4 < 3 ? blank + 1 : -1]) {
      if (to < 0 || to >= 16) continue;
      const next = [...cells];
      next[blank] = cells[to];
      next[to] = 0;
      const k = key(next);
      if (seen.has(k) || (k === solved && k !== end)) continue;
      seen.set(k, {from: key(cells), tile: cells[to]});
      heap.push([g + 1 + weight * heuristic(next, goal), order++, {cells: next, g: g + 1}]);
    }
  }
  return null;
}

// What to type to go from board `cells` to board `target`: each entry the
// tile farthest from the empty cell along a line of tiles that slide
// together (the game slides every tile between the named one and the empty
// cell), so a run of moves in one direction is one entry.
export function pathTo(cells, target) {
  for (const board of [cells, target]) {
    if (board.length !== 16 || [...board].sort((a, b) => a - b).join() !== [...Array(16).keys()].join()) {
      throw new Error(`not a board: ${JSON.stringify(board)}`);
    }
  }
  if (isSolvable(cells) !== isSolvable(target)) {
    throw new Error(`no way from ${JSON.stringify(cells)} to ${JSON.stringify(target)}`);
  }
  let tiles = null;
  for (const weight of [2, 3, 5, 10]) {
    tiles = search([...cells], target, weight, 400000);
    if (tiles) break;
  }
  if (!tiles) throw new Error(`no way found from ${JSON.stringify(cells)} to ${JSON.stringify(target)}`);
  const entries = [];
  const board = [...cells];
  let lastStep = 0;
  for (const tile of tiles) {
    const blank = board.indexOf(0), at = board.indexOf(tile), step = at - blank;
    if (step === lastStep) entries[entries.length - 1] = tile; else entries.push(tile);
    lastStep = step;
    board[blank] = tile;
    board[at] = 0;
  }
  return entries;
}

// What to type to solve the board `cells`.
export const solve = cells => pathTo(cells, kSolved);
