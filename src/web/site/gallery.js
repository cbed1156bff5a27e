// The page's gallery (#gallery): an item for each entry of the open catalog,
// its thumbnail drawn in the page's idle time. It calls into the module
// through app.js (api, M, act) and is filled and kept in step by app.js's
// show().
"use strict";

// Those on the screen are drawn first. A click or Enter shows the entry; arrow
// keys, Home and End move the focus, and typing jumps to the next entry whose
// name (or number) starts with what was typed.
const THUMB = 64;  // the thumbnails' longer side, in pixels
const gallery = {
  names: [],
  waiting: new Set(),  // entries whose thumbnail is not drawn yet
  seen: new Set(),     // of those, the ones on the screen
  observer: null,
  pending: 0,   // the idle callback asked for
  made: 0,      // the lists made, so that a late one is not made twice
  selected: -1,
  typed: "",
  typedAt: 0,

  items() {
    return $("gallery").children;
  },

  // Empties the list and makes the items for `names` once the picture shown
  // with them has been on the screen: after the next frame, in a task of
  // their own.
  fill(names) {
    this.names = names;
    this.waiting.clear();
    this.seen.clear();
    if (this.observer) {
      this.observer.disconnect();
    }
    $("gallery").textContent = "";
    const made = ++this.made;
    requestAnimationFrame(() => setTimeout(() => made === this.made && this.make(), 0));
  },

  make() {
    const list = $("gallery");
    this.names.forEach((name, i) => {
      const item = document.createElement("li");
      item.setAttribute("role", "option");
      item.dataset.entry = String(i);
      item.tabIndex = -1;
      item.setAttribute("aria-label", entryLabel(i, name));
      item.setAttribute("aria-selected", "false");
      const frame = document.createElement("span");
      frame.className = "thumb";
      const caption = document.createElement("span");
      caption.className = "caption";
      caption.textContent = entryLabel(i, name);
      item.append(frame, caption);
      list.append(item);
    });
    if ("IntersectionObserver" in window) {
      this.observer = new IntersectionObserver((seen) => {
        for (const each of seen) {
          const entry = Number(each.target.dataset.entry);
          if (each.isIntersecting) {
            this.seen.add(entry);
          } else {
            this.seen.delete(entry);
          }
        }
        this.schedule();
      });
      for (const item of this.items()) {
        this.observer.observe(item);
      }
    }
    this.waiting = new Set(this.names.keys());
    this.select(this.selected);
    this.schedule();
  },

  // Draws thumbnails while the page is idle, then asks again.
  schedule() {
    if (this.pending || this.waiting.size === 0) {
      return;
    }
    // A thumbnail takes about half a millisecond: a slice draws for the idle
    // time the browser gives, and never less than 10 ms, so that a browser
    // that is seldom idle still draws a screenful in a few slices.
    const run = (deadline) => {
      this.pending = 0;
      const until = performance.now() + Math.max(10, deadline ? deadline.timeRemaining() - 2 : 0);
      do {
        const next = this.next();
        if (next === undefined) {
          return;
        }
        this.draw(next);
      } while (performance.now() < until);
      this.schedule();
    };
    this.pending = window.requestIdleCallback ? requestIdleCallback(run, { timeout: 50 })
                                              : setTimeout(run, 0);
  },

  // The next entry to draw whose file is in the module (see entryIn): one on
  // the screen if there is one. The folder's reading asks again as each file
  // comes in.
  next() {
    for (const entry of this.seen) {
      if (this.waiting.has(entry) && entryIn(entry)) {
        return entry;
      }
    }
    for (const entry of this.waiting) {
      if (entryIn(entry)) {
        return entry;
      }
    }
    return undefined;
  },

  draw(entry) {
    this.waiting.delete(entry);
    this.seen.delete(entry);
    const at = api.thumbnail(entry, THUMB);
    const [state, width, height, reason] = new Int32Array(M.HEAPU8.buffer, at, 4);
    const item = this.items()[entry];
    const frame = item.firstChild;
    if (state === 0) {
      const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, at + 16, width * height * 4);
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      canvas.getContext("2d").putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
      frame.append(canvas);
    } else if (state > 0) {
      const text = M.UTF8ToString(reason);
      frame.textContent = text;
      frame.classList.add(state === 1 ? "missing" : "damaged");
      item.setAttribute("aria-label", `${entryLabel(entry, this.names[entry])}: ${text}`);
    }
  },

  select(entry) {
    this.selected = entry;
    for (const item of this.items()) {
      const selected = Number(item.dataset.entry) === entry;
      item.setAttribute("aria-selected", String(selected));
      item.tabIndex = selected ? 0 : -1;
      if (selected) {
        this.reveal(item);
      }
    }
  },

  focus(entry) {
    const items = this.items();
    const item = items[Math.max(0, Math.min(items.length - 1, entry))];
    if (item) {
      item.focus({ preventScroll: true });
      this.reveal(item);
    }
  },

  // Scrolls the list, and only the list, to show an item.
  reveal(item) {
    const list = $("gallery");
    const top = item.offsetTop;
    if (top < list.scrollTop) {
      list.scrollTop = top;
    } else if (top + item.offsetHeight > list.scrollTop + list.clientHeight) {
      list.scrollTop = top + item.offsetHeight - list.clientHeight;
    }
  },

  // The items a row of the grid holds, as laid out now.
  columns() {
    const items = this.items();
    let n = 1;
    while (n < items.length && items[n].offsetTop === items[0].offsetTop) {
      n++;
    }
    return n;
  },

  // The next entry after `from` whose label starts with `text`.
  find(text, from) {
    const n = this.names.length;
    for (let k = 1; k <= n; k++) {
      const i = (from + k) % n;
      const name = this.names[i].toLowerCase();
      if (name.startsWith(text) || String(i).startsWith(text) ||
          entryLabel(i, "").startsWith(text)) {
        return i;
      }
    }
    return -1;
  },

  wire() {
    const list = $("gallery");
    list.addEventListener("click", (event) => {
      const item = event.target.closest("[data-entry]");
      if (item) {
        const entry = Number(item.dataset.entry);
        whenIn(entry, () => act(api.chooseEntry(entry)));
      }
    });
    list.addEventListener("keydown", (event) => {
      const item = event.target.closest("[data-entry]");
      if (!item || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      const at = Number(item.dataset.entry);
      const moves = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -this.columns(),
                      ArrowDown: this.columns(), Home: -at, End: this.names.length };
      if (event.key in moves) {
        this.focus(at + moves[event.key]);
      } else if (event.key === "Enter" || event.key === " ") {
        whenIn(at, () => act(api.chooseEntry(at)));
      } else if (event.key.length === 1) {
        const now = performance.now();
        this.typed = (now - this.typedAt < 800 ? this.typed : "") + event.key.toLowerCase();
        this.typedAt = now;
        const found = this.find(this.typed, this.typed.length > 1 ? at - 1 : at);
        if (found >= 0) {
          this.focus(found);
        }
      } else {
        return;
      }
      event.preventDefault();
    });
  },
};
