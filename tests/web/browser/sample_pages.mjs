// A browser against the installer itself in web mode, started without a
// locale of its own (LANG=C): the first wrong password shows the error, the
// summary is viewed again and again, and the product selection page shows
// each product's name beside its icon, a chosen row too.
//   BASE_URL and PASSWORD from the environment.
import { check, finish, launchBrowser, openPage, productNameLayout, snapshot } from './browser.mjs';

const base = process.env.BASE_URL;
const browser = await launchBrowser();
try {
    const { page } = await openPage(browser);
    page.setDefaultTimeout(60000);
    await page.goto(base);
    check(await page.locator('option[value="en_US"][selected]').count() === 1, 'English is the selected language');
    await page.fill('input[name="password"]', 'wrong password');
    await Promise.all([page.waitForNavigation(), page.click('#submitter')]);
    check(await page.isVisible('.msg-error') && (await page.innerText('.msg-error')).startsWith('Unable to log you in.'),
          'the first wrong password shows the error');
    await page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);
    for (let view = 1; view <= 4; ++view) {
        if (view > 1) await page.reload();
        const products = await page.innerText('#products');
        check(products.includes('Tavik') && products.includes('Webloom'), `view ${view} of the summary lists the products`);
    }

    await Promise.all([page.waitForURL('**/iup.html'), page.click('li.install_upgrade_product a')]);
    const rows = await page.locator('table.products > tbody > tr[id^="row_"]').evaluateAll((rows) => rows.map((row) => row.id.slice(4)));
    check(rows.includes('tavik') && rows.includes('webloom'), `the selection page offers the products (${rows})`);
    const layout = (product) => productNameLayout(page, `#row_${product} td.product`, `#row_${product} td.product h3`);
    for (const product of rows) {
        const seen = await layout(product);
        check(seen.hit && !seen.overlaps && !seen.repeats, `${product}: the name stands beside its one icon ${JSON.stringify(seen)}`);
    }
    await page.check('#checker_tavik');
    const ticked = await layout('tavik');
    check(ticked.hit && !ticked.overlaps && !ticked.repeats, `a chosen row keeps its one icon beside the name ${JSON.stringify(ticked)}`);
    await snapshot(page, 'sample-selection');
    check(page.problems.length === 0, `no script error on these pages ${page.problems.join('; ')}`);
} finally {
    await browser.close();
}
finish();
